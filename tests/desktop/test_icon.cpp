/*
 * Loads the program icon from the Qt resources and checks that it is 32 by 32 pixels with 8 to 16
 * distinct colours.
 */
#include <QImage>
#include <QSet>
#include <gtest/gtest.h>

TEST(ProgramIcon, IsA32By32PictureInAtMost16Colours) {
    const QImage icon(QStringLiteral(":/gorecraft.png"));
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(icon.size(), QSize(32, 32));
    QSet<QRgb> colours;
    for (int y = 0; y < icon.height(); ++y)
        for (int x = 0; x < icon.width(); ++x)
            colours.insert(icon.pixel(x, y));
    EXPECT_LE(colours.size(), 16);
    EXPECT_GE(colours.size(), 8); // a picture, not a blank
}
