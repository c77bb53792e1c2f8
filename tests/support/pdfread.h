#pragma once

#include <QImage>
#include <QRect>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <string>
#include <vector>

#include "support/process.h"

// Reading a PDF back with poppler's tools, as a printer would read it; the
// tools' paths come from the build (GORECRAFT_PDFINFO and the others).
namespace pdfread {

struct Tool {
    int exitCode = -1;
    QByteArray out;
};

inline Tool run(const char* program, const QStringList& args) {
    std::vector<std::string> argv{program};
    for (const QString& a : args)
        argv.push_back(a.toStdString());
    const process::Outcome o = process::run(argv);
    Tool t;
    if (o.startError != 0 || o.killedBy != 0)
        return t;
    t.exitCode = o.exitCode;
    t.out = QByteArray::fromStdString(o.out);
    return t;
}

// The number of pages pdfinfo reports, -1 when it cannot read the file.
inline int pageCount(const QString& pdf) {
    const Tool info = run(GORECRAFT_PDFINFO, {pdf});
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("Pages: +([0-9]+)\n")).match(QString::fromUtf8(info.out));
    return info.exitCode == 0 && m.hasMatch() ? m.captured(1).toInt() : -1;
}

// Every page's size in points, as pdfinfo shows it.
inline QList<QSizeF> pageSizes(const QString& pdf) {
    const Tool info = run(GORECRAFT_PDFINFO, {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                              QStringLiteral("100000"), pdf});
    QList<QSizeF> out;
    const QRegularExpression re(QStringLiteral("Page +[0-9]+ size: +([0-9.]+) x ([0-9.]+) pts"));
    for (auto it = re.globalMatch(QString::fromUtf8(info.out)); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out << QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble());
    }
    return out;
}

// The text of a page (0: all), in reading order with the layout kept.
inline QString text(const QString& pdf, int page = 0) {
    QStringList args{QStringLiteral("-layout")};
    if (page > 0)
        args << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l")
             << QString::number(page);
    args << pdf << QStringLiteral("-");
    return QString::fromUtf8(run(GORECRAFT_PDFTOTEXT, args).out);
}

// A word of a page and its box in points from the page's top-left corner.
struct Word {
    QString text;
    QRectF box;
};

inline QList<Word> words(const QString& pdf, int page) {
    const Tool t =
        run(GORECRAFT_PDFTOTEXT, {QStringLiteral("-bbox"), QStringLiteral("-f"), QString::number(page),
                                  QStringLiteral("-l"), QString::number(page), pdf, QStringLiteral("-")});
    QList<Word> out;
    const QRegularExpression re(QStringLiteral(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    for (auto it = re.globalMatch(QString::fromUtf8(t.out)); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const double x0 = m.captured(1).toDouble(), y0 = m.captured(2).toDouble();
        out.push_back(
            {m.captured(5), QRectF(x0, y0, m.captured(3).toDouble() - x0, m.captured(4).toDouble() - y0)});
    }
    return out;
}

// A page, or a part of it in pixels at the resolution, in grey, written
// into the current directory.
inline QImage render(const QString& pdf, int page, int dpi, QRect crop = {}) {
    QStringList args{QStringLiteral("-r"),  QString::number(dpi),         QStringLiteral("-gray"),
                     QStringLiteral("-f"),  QString::number(page),        QStringLiteral("-l"),
                     QString::number(page), QStringLiteral("-singlefile")};
    if (!crop.isNull())
        args << QStringLiteral("-x") << QString::number(crop.x()) << QStringLiteral("-y")
             << QString::number(crop.y()) << QStringLiteral("-W") << QString::number(crop.width())
             << QStringLiteral("-H") << QString::number(crop.height());
    args << pdf << QStringLiteral("rendered");
    if (run(GORECRAFT_PDFTOPPM, args).exitCode != 0)
        return {};
    return QImage(QStringLiteral("rendered.pgm"));
}

inline bool dark(const QImage& img, int x, int y) { return qGray(img.pixel(x, y)) < 128; }

// The outer edges of an outline along a row or column of pixels, found by
// walking in from 0.1 in outside each edge: the distance between them in
// pixels, edge pixels counted in; -1 off the image.
inline double across(const QImage& img, int dpi, double fromInches, double toInches, double atInches,
                     bool horizontal) {
    const int at = static_cast<int>(atInches * dpi);
    auto isDark = [&](int i) { return horizontal ? dark(img, i, at) : dark(img, at, i); };
    int a = static_cast<int>((fromInches - 0.1) * dpi), b = static_cast<int>((toInches + 0.1) * dpi);
    const int end = horizontal ? img.width() : img.height();
    if (a < 0 || b >= end)
        return -1;
    while (a < b && !isDark(a))
        ++a;
    while (b > a && !isDark(b))
        --b;
    return b - a + 1;
}

// The first dark pixel walking in from a position, in pixels; -1 if none.
inline int firstDark(const QImage& img, int x, int y, int dx, int dy) {
    for (; x >= 0 && y >= 0 && x < img.width() && y < img.height(); x += dx, y += dy)
        if (dark(img, x, y))
            return dx ? x : y;
    return -1;
}

} // namespace pdfread
