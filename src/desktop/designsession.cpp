/*
 * Reads, checks, shows and writes designs, with saved_ as the baseline that tells whether the
 * window has changed. Opening goes through reading, then mayClose(), then show(), so a design
 * replaces the old one only after it has parsed and the user has agreed. Saving goes through
 * current(), which joins the window's fields with the unknown keys kept in saved_, and then
 * write(), which moves the baseline only on success. Both paths end in refresh(), which works out
 * the caption and modified marker afresh from the state. The recent list lives in the settings and
 * is read again whenever the menu is filled.
 */
#include "desktop/designsession.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QRadioButton>
#include <QSettings>
#include <QUrl>
#include <algorithm>

#include "desktop/frmgorecraft.h"
#include "desktop/support/filedialogs.h"
#include "desktop/support/messages.h"

namespace {

// Must agree with the size of recentActions_ in the header, since the loops here index that array
// up to this count.
constexpr int RecentCount = 4;
const char* const RecentKey = "recentDesigns";
const char* const Filter = "Gorecraft design (*.gorecraft)";

// The file name is appended to the resource prefix and also becomes the caption's name; in the
// menu caption an ampersand marks the access key.
struct Example {
    const char* file;
    const char* caption;
};
// Built into the program as resources under :/examples/.
constexpr Example Examples[] = {
    {"reference-1800-lb.gorecraft", "&Reference envelope, 1800 lb"},
    {"sport-two-person.gorecraft", "&Sport balloon for two, variable lift"},
    {"model-hot-air.gorecraft", "&Model hot-air balloon"},
    {"helium-gas-balloon.gorecraft", "&Helium gas balloon"},
};

// Only the recent list is kept between runs of the program.
QStringList storedRecent() {
    // With nothing stored yet, the value converts to an empty list, so callers need no special
    // case for a first run.
    return QSettings(QStringLiteral("Gorecraft"), QStringLiteral("Gorecraft"))
        .value(QString::fromLatin1(RecentKey))
        .toStringList();
}

void storeRecent(const QStringList& files) {
    QSettings(QStringLiteral("Gorecraft"), QStringLiteral("Gorecraft"))
        .setValue(QString::fromLatin1(RecentKey), files);
}

void refuse(QWidget* parent, const char* title, const QString& message) {
    messages::show(parent, {QString::fromLatin1(title), {message}, messages::Icon::Exclamation});
}

// The caption of the widget that holds a text, for the message that names
// it: the label of its row, or the calculator's "Other" option for TxtMW.
QString captionOf(FrmGorecraft& window, const char* widget) {
    // Maps a field to the object name of the widget that captions it. The flag picks the window to
    // search, because names repeat: "Label1" captions Weight in the main window but AmbientTemp in
    // the calculator.
    struct Caption {
        Field field;
        bool inCalculator;
        const char* label;
    };
    static constexpr Caption captions[] = {
        {Field::Weight, false, "Label1"},        {Field::MouthDiam, false, "Label2"},
        {Field::ParachuteDiam, false, "Label3"}, {Field::MatWeight, false, "Label4"},
        {Field::NumGores, false, "Label5"},      {Field::StationLength, false, "Label7"},
        {Field::SeamAllow, false, "Label9"},     {Field::SpecificLift, false, "Label6"},
        {Field::AmbientTemp, true, "Label1"},    {Field::EnvelopeTemp, true, "Label2"},
        {Field::Altitude, true, "Label3"},       {Field::MolecularWeight, true, "OptGas4"},
    };
    for (const Caption& c : captions) {
        if (std::string_view(widget) != FieldName(c.field))
            continue;
        // The calculator's labels share names with the main window's.
        QWidget* owner = c.inCalculator ? static_cast<QWidget*>(&window.liftCalc()) : window.centralWidget();
        // A label is tried first, then a radio button, which is how "OptGas4" is found. Looking
        // the text up in the live widget keeps the message in step with what the user sees.
        const QString name = QString::fromLatin1(c.label);
        if (auto* label = owner->findChild<QLabel*>(name))
            return label->text();
        if (auto* option = owner->findChild<QRadioButton*>(name))
            return option->text();
    }
    // An unknown widget, or a caption that was not found, still gives the message a name: the
    // widget's own.
    return QString::fromLatin1(widget);
}

} // namespace

// The window is the QObject parent and so deletes the session with itself; the actions belong to
// the menu. The menu is filled in display order, with the recent slots created once and later only
// relabelled, shown or hidden.
DesignSession::DesignSession(FrmGorecraft& window, QMenu* fileMenu)
    : QObject(&window), window_(window), fileMenu_(fileMenu) {
    auto add = [fileMenu](const char* name, const char* caption) {
        QAction* action = fileMenu->addAction(QString::fromLatin1(caption));
        action->setObjectName(QString::fromLatin1(name));
        return action;
    };
    QAction* newItem = add("mnunew", "&New");
    newItem->setShortcut(QKeySequence::New);
    connect(newItem, &QAction::triggered, this, &DesignSession::newDesign);
    QAction* open = add("mnuopen", "&Open ...");
    open->setShortcut(QKeySequence::Open);
    connect(open, &QAction::triggered, this, &DesignSession::openChosen);
    QAction* saveItem = add("mnusave", "&Save");
    saveItem->setShortcut(QKeySequence::Save);
    connect(saveItem, &QAction::triggered, this, &DesignSession::save);
    QAction* saveAsItem = add("mnusaveas", "Save &As ...");
    // The usual Save As key, set outright: some platforms' key tables have none.
    saveAsItem->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    connect(saveAsItem, &QAction::triggered, this, &DesignSession::saveAs);

    recentSeparator_ = fileMenu->addSeparator();
    for (int i = 0; i < RecentCount; ++i) {
        QAction* recent = fileMenu->addAction(QString());
        recent->setObjectName(QStringLiteral("mnurecent%1").arg(i + 1));
        // The path is read from the action when it is triggered, not when it is connected, so
        // fillRecentMenu() can give a slot another file without reconnecting it.
        connect(recent, &QAction::triggered, this, [this, recent] { openFile(recent->data().toString()); });
        recentActions_[static_cast<std::size_t>(i)] = recent;
    }
    fileMenu->addSeparator();

    QMenu* examples = fileMenu->addMenu(QStringLiteral("Open &Example"));
    examples->setObjectName(QStringLiteral("mnuexamples"));
    for (const Example& example : Examples) {
        QAction* item = examples->addAction(QString::fromLatin1(example.caption));
        const QString resource = QStringLiteral(":/examples/") + QString::fromLatin1(example.file);
        connect(item, &QAction::triggered, this, [this, resource] { openExample(resource); });
    }
    fileMenu->addSeparator();

    connect(&window_, &FrmGorecraft::designEdited, this, &DesignSession::refresh);
    // Needs the recent actions and their separator, so it comes after both have been created.
    fillRecentMenu();
    refresh();
}

QStringList DesignSession::examplePaths() {
    QStringList out;
    for (const Example& example : Examples)
        out << QStringLiteral(":/examples/") + QString::fromLatin1(example.file);
    return out;
}

// The unknown keys come from saved_. Without them a file that has such keys would count as
// modified as soon as it was opened, and saving would drop them.
DesignFile DesignSession::current() const {
    DesignFile design = window_.design();
    design.extra = saved_.extra;
    design.extraFields = saved_.extraFields;
    design.extraCalculator = saved_.extraCalculator;
    design.extraPanels = saved_.extraPanels;
    design.extraEngineering = saved_.extraEngineering;
    design.extraColours = saved_.extraColours;
    return design;
}

// Compares whole designs instead of keeping a flag, so an edit that is typed back to the saved
// value clears the marker again.
bool DesignSession::modified() const { return hasFile_ && !(current() == saved_); }

void DesignSession::refresh() {
    if (!hasFile_) {
        window_.setWindowTitle(QStringLiteral("Gorecraft"));
        window_.setWindowModified(false);
        return;
    }
    // Qt shows "*" at the placeholder while the window is modified; "&"
    // means nothing in a caption.
    QString name = name_;
    // Qt shows a doubled placeholder as literal text. A file "a[*].gorecraft" becomes
    // "a[*][*].gorecraft" here and reads as its real name in the caption. This must come before
    // the true placeholder is appended, or that one would be doubled too.
    name.replace(QLatin1String("[*]"), QLatin1String("[*][*]"));
    if (example_)
        name += QStringLiteral(" (example)");
    // The title goes first because Qt expects the placeholder to be there when a window is marked
    // modified.
    window_.setWindowTitle(name + QStringLiteral("[*] - Gorecraft"));
    window_.setWindowModified(modified());
}

bool DesignSession::mayClose() {
    if (!modified())
        return true;
    const messages::Answer answer = messages::ask(
        &window_, {QStringLiteral("Unsaved Changes"),
                   {QStringLiteral("The design \"%1\" has changes that are not saved.").arg(name_),
                    QStringLiteral("Save them?")}});
    // A save that is cancelled or fails returns false, so the caller gives up its action and the
    // unsaved changes stay in the window.
    if (answer == messages::Answer::Save)
        return save();
    return answer == messages::Answer::Discard;
}

void DesignSession::newDesign() {
    if (!mayClose())
        return;
    // lastFolder_ is left alone, so the next file dialog still starts where the user last worked.
    window_.showDesign(DesignFile{});
    hasFile_ = false;
    path_.clear();
    name_.clear();
    example_ = false;
    saved_ = DesignFile{};
    refresh();
}

void DesignSession::openChosen() {
    const QString path = filedialogs::chooseOpenName(
        &window_, {QStringLiteral("Open Design"), lastFolder_, QString::fromLatin1(Filter)});
    if (!path.isEmpty())
        openFile(path);
}

bool DesignSession::openFile(const QString& path) {
    // Read and checked before anything is asked or changed: a refused file
    // leaves the windows and any unsaved changes as they were.
    const DesignReading reading = ReadDesignFile(QFile::encodeName(path).toStdString());
    if (const auto* refusal = std::get_if<DesignRefusal>(&reading)) {
        refuse(&window_, "Open Design", QString::fromStdString(refusal->message));
        return false;
    }
    if (!mayClose())
        return false;
    // Made absolute so that a later save does not depend on the current directory, and so that one
    // file opened by a relative and by a full path gets the same recent entry.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    show(std::get<DesignFile>(reading), absolute, QFileInfo(path).fileName());
    lastFolder_ = QFileInfo(absolute).absolutePath();
    remember(absolute);
    return true;
}

void DesignSession::openExample(const QString& resource) {
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly))
        return; // built in: cannot happen
    const QString name = QFileInfo(resource).fileName();
    const DesignReading reading = ParseDesign(file.readAll().toStdString(), name.toStdString());
    if (const auto* refusal = std::get_if<DesignRefusal>(&reading)) {
        refuse(&window_, "Open Design", QString::fromStdString(refusal->message));
        return;
    }
    if (!mayClose())
        return;
    // An untitled copy: Save asks where to put it.
    show(std::get<DesignFile>(reading), QString(), name);
}

// An empty path is what marks an example. The baseline is the design as it was read, not as the
// window gives it back, so modified() measures against the source. The refresh comes last because
// it reads all the fields set above.
void DesignSession::show(const DesignFile& design, const QString& path, const QString& name) {
    window_.showDesign(design);
    hasFile_ = true;
    path_ = path;
    name_ = name;
    example_ = path.isEmpty();
    saved_ = design;
    refresh();
}

bool DesignSession::save() {
    // Empty for both a fresh design and an example, so either one asks for a name on its first
    // save.
    if (path_.isEmpty())
        return saveAs();
    return write(path_);
}

bool DesignSession::saveAs() {
    // With no folder and no name yet, the dialog suggests "design.gorecraft" in the current
    // directory; an example suggests its own file name.
    const QString suggested = QDir(lastFolder_.isEmpty() ? QDir::currentPath() : lastFolder_)
                                  .filePath(name_.isEmpty() ? QStringLiteral("design.gorecraft") : name_);
    QString path = filedialogs::chooseSaveName(
        &window_, {QStringLiteral("Save Design"), suggested, QString::fromLatin1(Filter)});
    if (path.isEmpty())
        return false;
    // Only a name without any suffix is extended: "balloon" becomes "balloon.gorecraft", while
    // "balloon.v2" is kept, since "v2" counts as its suffix.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".gorecraft");
    return write(path);
}

bool DesignSession::write(const QString& path) {
    // Taken once, so the design that is checked, the one written and the one that becomes the
    // baseline are the same.
    const DesignFile design = current();
    if (const std::optional<InvalidText> bad = FindInvalidText(design)) {
        refuse(&window_, "Save Design",
               QStringLiteral("The text of \"%1\" is not valid UTF-8, so the design was not saved.")
                   .arg(captionOf(window_, bad->widget)));
        return false;
    }
    if (const std::optional<std::string> failure =
            WriteDesignFile(QFile::encodeName(path).toStdString(), design)) {
        refuse(&window_, "Save Design",
               QStringLiteral("The design was not saved: %1").arg(QString::fromStdString(*failure)));
        return false;
    }
    // Reached only after a successful write. A refusal above leaves the path, name and baseline
    // alone, so the design still counts as it did before.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    hasFile_ = true;
    path_ = absolute;
    name_ = QFileInfo(absolute).fileName();
    example_ = false;
    lastFolder_ = QFileInfo(absolute).absolutePath();
    saved_ = design;
    remember(absolute);
    refresh();
    return true;
}

QStringList DesignSession::recentFiles() const {
    QStringList files = storedRecent();
    // The stored list may be longer than the menu, so it is cut here, dropping the oldest entries
    // at the end.
    while (files.size() > RecentCount)
        files.removeLast();
    return files;
}

void DesignSession::remember(const QString& path) {
    QStringList files = recentFiles();
    // Removing before prepending moves a known file to the front instead of listing it twice. From
    // A, B, C, D, opening C gives C, A, B, D, and opening E gives E, A, B, C.
    files.removeAll(path);
    files.prepend(path);
    while (files.size() > RecentCount)
        files.removeLast();
    storeRecent(files);
    fillRecentMenu();
}

void DesignSession::fillRecentMenu() {
    const QStringList files = recentFiles();
    for (int i = 0; i < RecentCount; ++i) {
        QAction* action = recentActions_[static_cast<std::size_t>(i)];
        const bool used = i < files.size();
        action->setVisible(used);
        if (!used)
            continue;
        // The number is the access key; an ampersand in a name is a letter.
        // Where two designs share a name, each says its folder.
        const QFileInfo info(files[i]);
        QString name = info.fileName();
        // The count includes the entry itself, so more than one means that another entry has the
        // same file name.
        const bool repeated = std::count_if(files.begin(), files.end(), [&info](const QString& other) {
                                  return QFileInfo(other).fileName() == info.fileName();
                              }) > 1;
        if (repeated)
            name += QStringLiteral(" (%1)").arg(QDir::toNativeSeparators(info.absolutePath()));
        // Doubled before the access key is put in front, so only the key's ampersand stays active:
        // "R&D.gorecraft" in the first slot becomes "&1 R&&D.gorecraft".
        name.replace(QLatin1Char('&'), QLatin1String("&&"));
        // The name is filled in last, so a percent sign followed by a digit in it is not taken for
        // a place marker.
        action->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(name));
        action->setData(files[i]);
        action->setStatusTip(files[i]);
    }
    recentSeparator_->setVisible(!files.isEmpty());
}

// Gives an empty string for no data, no URL, several URLs or one that is not a local file. The
// null test must stay first, as the others use the pointer.
QString DesignSession::droppedFile(const QMimeData* mime) {
    if (!mime || !mime->hasUrls() || mime->urls().size() != 1 || !mime->urls().first().isLocalFile())
        return QString();
    return mime->urls().first().toLocalFile();
}
