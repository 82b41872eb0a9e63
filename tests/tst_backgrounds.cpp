// The page backgrounds: tiling the tile of ImageBufer, and loading a new tile picture.
#include "PictureFixtures.h"
#include "Support.h"
#include "app/Startup.h"
#include "app/Unit1.h"
#include "kit/PageControl.h"
#include "kit/PictureBox.h"
#include "kit/SpeedButton.h"
#include "platform/Screen.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QScreen>
#include <QTemporaryDir>

namespace {

// A tile whose every pixel tells where it came from.
QImage numberedTile(int w, int h) {
    // Red carries x and green carries y, so a background pixel such as qRgb(42, 17, 77) shows it
    // was copied from tile position (42, 17). Each channel holds one byte, so the values stay
    // distinct only for w and h up to 256.
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, qRgb(x, y, 77));
    return img;
}

} // namespace

// Each test slot gets new windows built under a 1024 x 768 screen size and drops them afterwards.
// Tests therefore start from the startup tile and backgrounds and never see another test's loaded
// picture.
class BackgroundsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void copiesFollowTheScreenSize_data();
    void copiesFollowTheScreenSize();
    void everyBackgroundIsTiledAtStart();
    void largerBitmapGivesItsTopLeftCorner();
    void loadingABitmapRepaintsEveryBackground();
    void loadingABitmapRepaintsThePageOnScreen();
    void bitmapsTileInTheColoursTheyStore_data();
    void bitmapsTileInTheColoursTheyStore();
    void failedLoadChangesNothing_data();
    void failedLoadChangesNothing();
    void iconOrMetafileReplacesTheTileButCannotBeTiled_data();
    void iconOrMetafileReplacesTheTileButCannotBeTiled();
    void cancellingChangesNothingButTheSoundPlayed();
    void typedNameOfNoFileIsAnsweredInTheProgramsWords();

private:
    QString write(const QString& name, const QByteArray& bytes);
    // Looks up a picture box on Form1 by its object name. "ImageBufer" is the box holding the tile
    // that every background repeats.
    kit::PictureBox* box(const char* name) { return windows_->Form1->control<kit::PictureBox>(name); }
    QList<QImage> backgrounds();
    // The tests use this button to load a new tile. The stub, recorder or typing helper set up
    // beforehand decides what the load sees.
    void clickLoad() { windows_->Form1->control<kit::SpeedButton>("SpeedButton2")->click(); }

    // Created once for the whole run, so fixture files from different tests share one folder. That
    // is why write() overwrites a file with the same name.
    QTemporaryDir dir_;
    std::unique_ptr<ledgora::Windows> windows_;
};

void BackgroundsTest::initTestCase() {
    QVERIFY(dir_.isValid());
}

void BackgroundsTest::init() {
    // The size override must be in place before createWindows, because the tiling checked in
    // everyBackgroundIsTiledAtStart happens while the windows are built.
    platform::setScreenSizeOverride({1024, 768});
    windows_ = ledgora::createWindows();
}

void BackgroundsTest::cleanup() {
    // The windows are destroyed before the override is cleared, so nothing in them can read the
    // real screen size in between.
    windows_.reset();
    platform::setScreenSizeOverride({});
}

QString BackgroundsTest::write(const QString& name, const QByteArray& bytes) {
    const QString path = dir_.filePath(name);
    QFile f(path);
    // A failed open or a short write stops the whole run with qFatal rather than failing one test,
    // since every later check would read a wrong fixture.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qFatal("cannot write fixture");
    return path;
}

QList<QImage> BackgroundsTest::backgrounds() {
    QList<QImage> all;
    // Images come back in the order of TForm1::backgroundTargets. Comparing two such lists
    // therefore compares each background only with its own earlier state.
    for (const char* name : TForm1::backgroundTargets)
        all << box(name)->picture().image();
    return all;
}

void BackgroundsTest::copiesFollowTheScreenSize_data() {
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");
    // Squares are 100 wide, and one starts at every multiple of 100 up to and including the width.
    // For 1024 that is x = 0 to 1000, 11 columns; for 800, 9; for 799, 8. Rows follow the same
    // rule: 768 gives 8 and 200 gives 3.
    QTest::newRow("1024 x 768") << QSize(1024, 768) << 11 << 8;
    QTest::newRow("800 wide: columns up to 800 included") << QSize(800, 600) << 9 << 7;
    QTest::newRow("799 wide") << QSize(799, 599) << 8 << 6;
    QTest::newRow("smaller than a page") << QSize(320, 200) << 4 << 3;
}

void BackgroundsTest::copiesFollowTheScreenSize() {
    QFETCH(QSize, screen);
    QFETCH(int, columns);
    QFETCH(int, rows);
    // Row-major order: index 1 is the second square of the top row, index `columns` opens the
    // second row, and the last square sits at the far bottom right.
    const std::vector<QRect> squares = TForm1::tileSquares(screen);
    QCOMPARE(int(squares.size()), columns * rows);
    // rows outside, columns inside
    QCOMPARE(squares[1], QRect(100, 0, 100, 100));
    QCOMPARE(squares[size_t(columns)], QRect(0, 100, 100, 100));
    QCOMPARE(squares.back(), QRect((columns - 1) * 100, (rows - 1) * 100, 100, 100));
}

void BackgroundsTest::everyBackgroundIsTiledAtStart() {
    const QImage tile = box("ImageBufer")->picture().image();
    for (const char* name : TForm1::backgroundTargets) {
        const QImage bg = box(name)->picture().image();
        QCOMPARE(bg.size(), QSize(784, 456));
        // Each sample must equal the tile pixel at p modulo 100: (457, 321) reads tile (57, 21).
        // The points at 99 and 100 straddle a seam between copies.
        for (QPoint p : {QPoint(0, 0), QPoint(99, 99), QPoint(100, 0), QPoint(783, 455), QPoint(457, 321)})
            QCOMPARE(bg.pixel(p), tile.pixel(p.x() % 100, p.y() % 100));
    }
    // the empty box over the ZUS background is never painted
    QVERIFY(box("Image14")->picture().isEmpty());
}

void BackgroundsTest::largerBitmapGivesItsTopLeftCorner() {
    // A 150 x 130 bitmap still repeats every 100 pixels using only its top-left 100 x 100. Its
    // picture is set directly rather than loaded, so the test calls TileBackgrounds itself.
    box("ImageBufer")->setPicture(platform::Picture::bitmap(numberedTile(150, 130)));
    windows_->Form1->TileBackgrounds();
    const QImage bg = box("Image7")->picture().image();
    QCOMPARE(bg.pixel(100, 0), qRgb(0, 0, 77)); // not column 100 of the bitmap
    QCOMPARE(bg.pixel(120, 110), qRgb(20, 10, 77));
    // Pixel (783, 455) lies in the eighth column and fifth row of copies; 783 mod 100 = 83 and 455
    // mod 100 = 55.
    QCOMPARE(bg.pixel(783, 455), qRgb(83, 55, 77));
}

void BackgroundsTest::loadingABitmapRepaintsEveryBackground() {
    testing::PictureDialogStub dialog;
    testing::MessageRecorder boxes;
    QImage tile = numberedTile(100, 100);
    dialog.answer = dir_.filePath("tile.BMP"); // the extension's case does not matter
    QVERIFY(tile.save(dialog.answer, "BMP"));
    clickLoad();
    QVERIFY(boxes.boxes.empty());
    // The first filter joins all four accepted extensions, and five filters are offered in all.
    QCOMPARE(dialog.filters.first(),
             QStringLiteral("All (*.bmp;*.ico;*.emf;*.wmf) (*.bmp *.ico *.emf *.wmf)"));
    QCOMPARE(dialog.filters.size(), 5);
    QCOMPARE(box("ImageBufer")->picture().image().pixel(42, 17), qRgb(42, 17, 77));
    for (const QImage& bg : backgrounds())
        QCOMPARE(bg.pixel(542, 417), qRgb(42, 17, 77));
}

// What the screen shows, not what the bitmaps hold: the options page, where the button is, shows
// the new tile in its background and in the tile's own box as soon as the load returns.
void BackgroundsTest::loadingABitmapRepaintsThePageOnScreen() {
    TForm1& form = *windows_->Form1;
    // Page 8 holds both the load button and the tile's own box, so both areas can be checked on
    // screen at once.
    form.PageControl1->setCurrentIndex(8);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    kit::PictureBox* background = box("Image8");
    kit::PictureBox* tileBox = box("ImageBufer");
    QVERIFY(background->isVisible() && tileBox->isVisible());

    // The share of a box's area on screen that shows the given tile repeated from its corner.
    const auto showing = [&](const QImage& tile, kit::PictureBox* target) {
        const QPoint origin = target->mapTo(&form, QPoint(0, 0));
        const QImage screen =
            form.screen()->grabWindow(form.winId()).toImage().convertToFormat(QImage::Format_RGB32);
        // The grab may have more pixels than the form has logical pixels. scale maps a form
        // coordinate to the grab, for example 2.0 on a screen with twice the pixel density.
        const qreal scale = screen.width() / qreal(form.width());
        // Only the part within 784 x 456, the backgrounds' size, is sampled. Every third pixel in
        // each direction keeps the count small.
        const QRect area = target->rect().intersected(QRect(QPoint(0, 0), QSize(784, 456)));
        int same = 0, all = 0;
        for (int y = area.top(); y <= area.bottom(); y += 3)
            for (int x = area.left(); x <= area.right(); x += 3) {
                const QPoint at = (QPointF(origin + QPoint(x, y)) * scale).toPoint();
                ++all;
                same += screen.pixel(at) == tile.pixel(x % 100, y % 100);
            }
        return double(same) / all;
    };
    const QImage oldTile = tileBox->picture().image().convertToFormat(QImage::Format_RGB32);
    // The thresholds ask for a clear majority rather than every pixel, leaving room for controls
    // drawn over the background. QTRY_VERIFY waits for the first paint.
    QTRY_VERIFY(showing(oldTile, background) > 0.3);

    testing::PictureDialogStub dialog;
    testing::MessageRecorder boxes;
    const QImage tile = numberedTile(100, 100);
    dialog.answer = dir_.filePath("screen.bmp");
    QVERIFY(tile.save(dialog.answer, "BMP"));
    clickLoad();
    QVERIFY(boxes.boxes.empty());
    QTRY_VERIFY(showing(tile, background) > 0.3);
    // Fewer than 5% old-tile pixels shows the new tile replaced the old one rather than being
    // drawn over part of it.
    QVERIFY(showing(oldTile, background) < 0.05);
    QTRY_VERIFY(showing(tile, tileBox) > 0.95);
}

// Bitmaps as other programs write them load and tile in the colours they store: with an alpha
// channel (ImageMagick's, opaque blue, then red at alpha 0 and at one half), rows stored
// top-down, more pixels than the budget.
void BackgroundsTest::bitmapsTileInTheColoursTheyStore_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QList<QPoint>>("red");
    QTest::addColumn<QList<QPoint>>("blue");
    // The picture is read from the source tree; QVERIFY fails the test here if it is missing.
    QFile alpha(QStringLiteral(LEDGORA_SOURCE_DIR "/tests/pictures/imagemagick-alpha.bmp"));
    QVERIFY(alpha.open(QIODevice::ReadOnly));
    QTest::newRow("alpha channel") << alpha.readAll() << QList<QPoint>{{12, 5}, {17, 5}, {19, 9}}
                                   << QList<QPoint>{{5, 5}, {0, 0}};
    QTest::newRow("rows stored top-down")
        << fixtures::bmp(5, 3, 24, true) << QList<QPoint>{{0, 0}, {4, 0}} << QList<QPoint>{{0, 2}, {4, 1}};
    QTest::newRow("more pixels than the budget")
        << fixtures::bmpCornerMarked(4100, 4100, fixtures::Stored::Rows) << QList<QPoint>{{0, 0}, {49, 29}}
        << QList<QPoint>{{50, 0}, {0, 30}, {99, 99}};
}

void BackgroundsTest::bitmapsTileInTheColoursTheyStore() {
    QFETCH(QByteArray, bytes);
    QFETCH(QList<QPoint>, red);
    QFETCH(QList<QPoint>, blue);
    testing::PictureDialogStub dialog;
    testing::MessageRecorder boxes;
    dialog.answer = write("tile.bmp", bytes);
    clickLoad();
    QVERIFY(boxes.boxes.empty());
    kit::PictureBox* tile = box("ImageBufer");
    // Grabbing renders the box as a widget, so the colours are checked as drawn as well as as
    // stored.
    const QImage shown = tile->grab().toImage(); // as the options page shows it
    const QList<QImage> tiled = backgrounds();
    const auto check = [&](QPoint p, QRgb colour) {
        QCOMPARE(tile->picture().image().pixel(p), colour);
        QCOMPARE(shown.pixel(p), colour);
        for (const QImage& background : tiled) {
            QCOMPARE(background.pixel(p), colour);
            // An offset of (300, 200) is a whole number of tiles, so it must read the same tile
            // pixel in another copy.
            QCOMPARE(background.pixel(p + QPoint(300, 200)), colour);
        }
    };
    for (QPoint p : red)
        check(p, fixtures::kRed);
    for (QPoint p : blue)
        check(p, fixtures::kBlue);
}

void BackgroundsTest::failedLoadChangesNothing_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    QByteArray truncatedEmf = fixtures::emf();
    // Cutting bytes off the end leaves the header intact but the records incomplete.
    truncatedEmf.chop(20);
    QByteArray truncatedWmf = fixtures::wmf(true);
    truncatedWmf.chop(10);
    QTest::newRow("unknown extension")
        << "tile.png" << QByteArray("x") << "Unknown picture file extension (.png)";
    // An empty name means no file is written, so the dialog answers with a path that does not
    // exist.
    QTest::newRow("missing file") << "" << QByteArray() << "Cannot open file %1.";
    QTest::newRow("garbage bitmap") << "bad.bmp" << QByteArray(300, 'x') << "Bitmap image is not valid.";
    QTest::newRow("garbage icon") << "bad.ico" << QByteArray(300, 'x') << "Icon image is not valid.";
    QTest::newRow("garbage EMF") << "bad.emf" << QByteArray(300, 'x') << "Metafile is not valid.";
    QTest::newRow("garbage WMF") << "bad.wmf" << QByteArray(300, 'x') << "Metafile is not valid.";
    QTest::newRow("truncated EMF") << "cut.emf" << truncatedEmf << "Metafile is not valid.";
    QTest::newRow("truncated WMF") << "cut.wmf" << truncatedWmf << "Metafile is not valid.";
    // Converted, but to coordinates that are not numbers: nothing would show.
    QTest::newRow("EMF drawn with no numbers")
        << "blank.emf" << fixtures::emfAllUnplaced() << "Metafile is not valid.";
}

void BackgroundsTest::failedLoadChangesNothing() {
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    testing::PictureDialogStub dialog;
    testing::MessageRecorder boxes;
    dialog.answer = name.isEmpty() ? dir_.filePath("missing.bmp") : write(name, bytes);
    // Only the missing-file message names the path, which is known only once the answer is chosen.
    if (message.contains(u"%1"))
        message = message.arg(dialog.answer);
    const QImage tileBefore = box("ImageBufer")->picture().image();
    const QList<QImage> before = backgrounds();
    clickLoad();
    QCOMPARE(boxes.boxes.size(), size_t(1));
    QCOMPARE(boxes.boxes[0].text, message);
    QCOMPARE(boxes.boxes[0].icon, platform::BoxIcon::Stop);
    // After the error the tile is still a bitmap with unchanged pixels, and no background was
    // repainted.
    QCOMPARE(box("ImageBufer")->picture().kind(), platform::Picture::Kind::Bitmap);
    QCOMPARE(box("ImageBufer")->picture().image(), tileBefore);
    QCOMPARE(backgrounds(), before);
}

void BackgroundsTest::iconOrMetafileReplacesTheTileButCannotBeTiled_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("kind");
    QTest::newRow("icon") << "tile.ico" << fixtures::ico(32, 32) << int(platform::Picture::Kind::Icon);
    QTest::newRow("EMF") << "tile.emf" << fixtures::emf() << int(platform::Picture::Kind::Metafile);
    QTest::newRow("WMF") << "tile.wmf" << fixtures::wmf(true) << int(platform::Picture::Kind::Metafile);
}

void BackgroundsTest::iconOrMetafileReplacesTheTileButCannotBeTiled() {
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(int, kind);
    testing::PictureDialogStub dialog;
    testing::MessageRecorder boxes;
    dialog.answer = write(name, bytes);
    const QList<QImage> before = backgrounds();
    clickLoad();
    // The icon or metafile does become the tile. Tiling then refuses it with one message, and the
    // backgrounds keep their earlier contents.
    QCOMPARE(int(box("ImageBufer")->picture().kind()), kind);
    QCOMPARE(boxes.boxes.size(), size_t(1));
    QCOMPARE(boxes.boxes[0].text, QStringLiteral("Can only modify an image if it contains a bitmap."));
    QCOMPARE(backgrounds(), before);
}

void BackgroundsTest::cancellingChangesNothingButTheSoundPlayed() {
    testing::PictureDialogStub dialog;
    testing::MessageRecorder boxes;
    // dialog.answer is left unset, and the test treats the load as cancelled. The only effect
    // allowed is one sound.
    testing::SoundRecorder sound;
    const QImage tileBefore = box("ImageBufer")->picture().image();
    clickLoad();
    QCOMPARE(dialog.runs, 1);
    QCOMPARE(sound.played.size(), 1);
    QVERIFY(boxes.boxes.empty());
    QCOMPARE(box("ImageBufer")->picture().image(), tileBefore);

    // With CheckBox4 cleared, the dialog still runs but no further sound is recorded.
    windows_->Form1->CheckBox4()->setChecked(false);
    clickLoad();
    QCOMPARE(dialog.runs, 2);
    QCOMPARE(sound.played.size(), 1);
}

void BackgroundsTest::typedNameOfNoFileIsAnsweredInTheProgramsWords() {
    // The real dialog, which opens in the working folder; the name typed there names no file.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString before = QDir::currentPath();
    // The real dialog opens in the working folder, so it is moved into an empty one. It is
    // restored right after the click, before any check can end the test early.
    QDir::setCurrent(folder.path());
    testing::MessageRecorder boxes;
    testing::SoundRecorder sound;
    const QImage tileBefore = box("ImageBufer")->picture().image();
    testing::FileDialogTyping user(QStringLiteral("brak.bmp"));
    clickLoad();
    QDir::setCurrent(before);
    QVERIFY(user.typed());
    // An empty refusal means the dialog itself accepted the name. The program then reports the
    // missing file in its own message, with the full path.
    QCOMPARE(user.refusal(), QString());
    QCOMPARE(boxes.boxes.size(), size_t(1));
    QCOMPARE(boxes.boxes[0].text,
             QStringLiteral("Cannot open file %1.").arg(QDir(folder.path()).filePath("brak.bmp")));
    QCOMPARE(boxes.boxes[0].icon, platform::BoxIcon::Stop);
    QCOMPARE(box("ImageBufer")->picture().image(), tileBefore);
}

LEDGORA_TEST_MAIN(BackgroundsTest)
#include "tst_backgrounds.moc"
