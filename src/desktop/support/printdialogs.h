#pragma once

#include <QString>
#include <functional>

class QPrinter;
class QWidget;

// Every print goes through here: the standard print dialog and print
// preview, or answers a test installs, which set the printer up (a PDF file,
// a page size) without a dialog.
namespace printdialogs {

// Sets the printer up for a print of the caption; false when the user
// cancelled.
using Chooser = std::function<bool(QWidget* parent, QPrinter& printer, const QString& caption)>;

bool choosePrinter(QWidget* parent, QPrinter& printer, const QString& caption);

// Shows the pages that paint draws on the printer, and prints them from there
// when the user asks.
using Previewer =
    std::function<void(QWidget* parent, QPrinter& printer, const std::function<void(QPrinter&)>& paint)>;

void preview(QWidget* parent, QPrinter& printer, const std::function<void(QPrinter&)>& paint);

// Install a chooser or a previewer and return the one it replaces; an empty
// one restores the real dialog.
Chooser setChooser(Chooser chooser);
Previewer setPreviewer(Previewer previewer);

} // namespace printdialogs
