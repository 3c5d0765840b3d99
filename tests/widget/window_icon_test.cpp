// The icon a title bar and task list show: its sizes and its pixels, which the
// program carries in another form than the PNGs that launchers use.
#include <gtest/gtest.h>
#include <QIcon>
#include <QImage>
#include <QPixmap>

#include "shown_main_window.h"

namespace {

using MainWindowIcon = ShownMainWindow;

TEST_F(MainWindowIcon, HasTheSmallSizesWithThePixelsOfTheIconFiles) {
  const QIcon icon = FormWidget().windowIcon();
  for (int size : {16, 32, 48}) {
    SCOPED_TRACE(size);
    ASSERT_TRUE(icon.availableSizes().contains(QSize(size, size)));
    const QString file = QStringLiteral(RANDOMCHART_ICON_DIR "/%1.png").arg(size);
    const QImage expected(file);
    ASSERT_FALSE(expected.isNull()) << file.toStdString();
    const QImage shown = icon.pixmap(QSize(size, size), 1.0).toImage();
    const auto format = QImage::Format_ARGB32_Premultiplied;
    EXPECT_EQ(shown.convertToFormat(format), expected.convertToFormat(format));
  }
}

}  // namespace
