/*
 * Sets an 8-point application font, hinted as sans-serif should the family be missing, and the
 * window icon.
 */
#include "desktop/support/programlook.h"

#include <QApplication>
#include <QFont>
#include <QIcon>

void applyProgramLook(QApplication& app) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSize(8);
    font.setStyleHint(QFont::SansSerif);
    app.setFont(font);
    app.setWindowIcon(QIcon(QStringLiteral(":/gorecraft.png")));
}
