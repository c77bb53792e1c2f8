#pragma once

class QApplication;

// What every window of the program shares: the program icon and the font.
// The layouts were drawn for a narrow sans-serif face; Liberation Sans is
// metric-compatible with the usual one and free.
void applyProgramLook(QApplication& app);
