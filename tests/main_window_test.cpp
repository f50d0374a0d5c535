// The main window on the offscreen platform: layout, fonts, keys and what each click shows.
#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <memory>
#include <new>
#include <string_view>

#include "design/form1_design.h"
#include "qt/form1_layout.h"
#include "qt/main_window.h"
#include "qt/qt_translations.h"
#include "tests/expected_values.h"

namespace {

// What the window must show, from the fixture every window and page test reads.
QString Expected(std::string_view utf8) {
    return form1_layout::Text(utf8);
}

const QString ReportFor200 = Expected(expected::reportFor200);
const QString ReportFor401 = Expected(expected::reportFor401);
const QString Rejection = Expected(expected::refusal);
const QString OutOfRange = Expected(expected::outOfRange);

// How many rows of the image hold text: pixels darker than the frame's grey.
constexpr int InkGrey = 128;

int InkRows(const QImage& image) {
    int rows = 0;
    for (int y = 0; y < image.height(); ++y) {
        bool ink = false;
        for (int x = 0; x < image.width() && !ink; ++x) {
            ink = qGray(image.pixel(x, y)) < InkGrey;
        }
        rows += ink ? 1 : 0;
    }
    return rows;
}
// The two renderings may sit a fraction of a pixel apart, which can smear one row.
constexpr int RowTolerance = 1;

// How wide the text in the image is: from its leftmost to its rightmost column of ink.
int InkWidth(const QImage& image) {
    int left = image.width();
    int right = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < InkGrey) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    return right < left ? 0 : right - left + 1;
}

// The lines drawn in a widget's font on an open canvas, at the density the widget is drawn at.
QImage OpenCanvas(const QWidget* widget, const QStringList& lines, qreal ratio) {
    const QFontMetrics metrics(widget->font());
    const int width = widget->width() * 3;
    const int height = metrics.lineSpacing() * (static_cast<int>(lines.size()) + 2);
    QImage canvas(QSize(width, height) * ratio, QImage::Format_RGB32);
    canvas.setDevicePixelRatio(ratio);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    painter.setFont(widget->font());
    painter.setPen(Qt::black);
    for (int i = 0; i < lines.size(); ++i) {
        painter.drawText(QPointF(widget->width(), metrics.lineSpacing() * (i + 1)), lines[i]);
    }
    return canvas;
}

const QString ReportFor32767 = Expected(expected::reportFor32767);

// What a message box showed, read while it was open.
struct SeenMessageBox {
    bool shown = false;
    bool onScreen = false;
    QString title;
    QString text;
    QMessageBox::StandardButtons buttons;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    bool buttonHasIcon = false;
    Qt::WindowModality modality = Qt::NonModal;
    QAccessible::Role accessibleRole = QAccessible::NoRole;
};

}  // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void startsWithoutImagePlugins();
    void controlGeometry_data();
    void controlGeometry();
    void labelFitsItsCaption();
    void windowIsFixedWithCloseBoxOnly();
    void captions_data();
    void captions();
    void textBoxFonts_data();
    void textBoxFonts();
    void entryShowsWholeGlyphs();
    void nothingClipped_data();
    void nothingClipped();
    void tabOrderSkipsLabel();
    void startsEmptyWithFocusInEntry();
    void enterClicksNothing_data();
    void enterClicksNothing();
    void tabInReportMovesFocusOn();
    void reportReplacesWholeOutput_data();
    void reportReplacesWholeOutput();
    void userTypesInReportThenCalculateReplacesIt();
    void refusalShowsMessageAndChangesNothing_data();
    void refusalShowsMessageAndChangesNothing();
    void failedCalculationIsRefused();
    void focusStaysAfterCalculation();
    void escapeClosesWindow_data();
    void escapeClosesWindow();
    void quitButtonClosesWindow();
    void screenReadersSeeRolesAndNames_data();
    void screenReadersSeeRolesAndNames();
    void screenReadersReadTheReport();
    void qtTextsComeAfterTheFirstFrame();

private:
    template <typename T>
    T* Control(const char* name) const {
        T* control = form->findChild<T*>(name);
        if (control == nullptr) {
            qFatal("control %s is missing", name);
        }
        return control;
    }
    void Enter(const QString& entry) const;
    SeenMessageBox ClickCalculate() const;

    std::unique_ptr<Form1> form;
    // Whether this platform gives a window the keyboard focus: a compositor with no seat, such
    // as a headless one, never does, and the tests of keys cannot run there.
    bool windowsTakeFocus = true;
};

namespace {

constexpr char NoKeyboardFocus[] = "this platform gives no window the keyboard focus";
constexpr int FocusProbeMs = 2000;
constexpr int MessageBoxPollMs = 10;
constexpr int MessageBoxExposeMs = 5000;

// Whether the keys go to this window. Asked of the application, not of the window: on Wayland
// a window counts as active once the compositor says so, before the keyboard reaches it, and
// qWaitForWindowActive returns there once the window is only exposed.
bool HasKeyboardFocus(const QWidget& window) {
    return QGuiApplication::focusWindow() == window.windowHandle();
}

}  // namespace

void MainWindowTest::initTestCase() {
    QApplication::setApplicationName(form1_layout::Text(form1_design::ApplicationName));
    // Each test closes windows; the test run itself must go on.
    QApplication::setQuitOnLastWindowClosed(false);
    QWidget probe;
    probe.show();
    QVERIFY(QTest::qWaitForWindowExposed(&probe));
    windowsTakeFocus = QTest::qWaitFor([&probe] { return HasKeyboardFocus(probe); }, FocusProbeMs);
}

void MainWindowTest::init() {
    form = std::make_unique<Form1>();
    form->show();
    if (windowsTakeFocus) {
        QVERIFY(QTest::qWaitFor([this] { return HasKeyboardFocus(*form); }));
    } else {
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }
}

void MainWindowTest::cleanup() {
    form.reset();
}

void MainWindowTest::Enter(const QString& entry) const {
    auto* text1 = Control<QLineEdit>("Text1");
    text1->setFocus();
    text1->clear();
    // As an input method or a paste would: key clicks cannot carry full-width characters.
    text1->insert(entry);
}

SeenMessageBox MainWindowTest::ClickCalculate() const {
    SeenMessageBox seen;
    // The box is modal: read and dismiss it from inside its own event loop, once it is on screen,
    // as a user would; a box that never gets there is dismissed after a while, and the test says
    // so. The timer dies with this call, so a click that shows no box leaves nothing behind.
    QTimer dismiss;
    QElapsedTimer waiting;
    connect(&dismiss, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) {
            return;
        }
        if (!waiting.isValid()) {
            waiting.start();
        }
        const bool onScreen = box->windowHandle() != nullptr && box->windowHandle()->isExposed();
        if (!onScreen && !waiting.hasExpired(MessageBoxExposeMs)) {
            return;
        }
        dismiss.stop();
        seen.shown = true;
        seen.onScreen = onScreen;
        seen.title = box->windowTitle();
        seen.text = box->text();
        seen.buttons = box->standardButtons();
        seen.icon = box->icon();
        seen.buttonHasIcon = !box->button(QMessageBox::Ok)->icon().isNull();
        seen.modality = box->windowModality();
        seen.accessibleRole = QAccessible::queryAccessibleInterface(box)->role();
        box->button(QMessageBox::Ok)->click();
    });
    dismiss.start(MessageBoxPollMs);
    QTest::mouseClick(Control<QPushButton>("BtnJS"), Qt::LeftButton);
    return seen;
}

// Runs first, before any other test can have loaded a plugin: the window, its icon included, is
// up without a single image-format or icon-engine plugin, nor the SVG library.
void MainWindowTest::startsWithoutImagePlugins() {
    QFile maps("/proc/self/maps");
    if (!maps.open(QIODevice::ReadOnly)) {
        QSKIP("this system has no /proc/self/maps");
    }
    const QString mapped = QString::fromLocal8Bit(maps.readAll());
    for (const char* plugin : {"/imageformats/", "/iconengines/", "libQt6Svg"}) {
        QVERIFY2(!mapped.contains(plugin), plugin);
    }
    const QList<QSize> sizes = form->windowIcon().availableSizes();
    QVERIFY(sizes.contains(QSize(16, 16)));
    QVERIFY(sizes.contains(QSize(128, 128)));
}

void MainWindowTest::controlGeometry_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("expected");
    QTest::newRow("Text1") << "Text1" << QRect(8, 28, 265, 25);
    QTest::newRow("BtnJS") << "BtnJS" << QRect(276, 28, 73, 29);
    QTest::newRow("Text2") << "Text2" << QRect(8, 64, 341, 205);
    QTest::newRow("BtnQuit") << "BtnQuit" << QRect(280, 276, 73, 29);
}

void MainWindowTest::controlGeometry() {
    QFETCH(QString, name);
    QFETCH(QRect, expected);
    QCOMPARE(Control<QWidget>(name.toUtf8().constData())->geometry(), expected);
}

void MainWindowTest::labelFitsItsCaption() {
    auto* label = Control<QLabel>("Label1");
    QCOMPARE(label->pos(), QPoint(8, 8));
    QVERIFY(label->width() >= label->fontMetrics().horizontalAdvance(label->text()));
    QVERIFY(!label->geometry().intersects(Control<QWidget>("Text1")->geometry()));
    QCOMPARE(label->buddy(), Control<QWidget>("Text1"));
}

void MainWindowTest::windowIsFixedWithCloseBoxOnly() {
    QCOMPARE(form->size(), QSize(357, 311));
    QCOMPARE(form->minimumSize(), QSize(357, 311));
    QCOMPARE(form->maximumSize(), QSize(357, 311));
    const Qt::WindowFlags flags = form->windowFlags();
    QCOMPARE(form->windowType(), Qt::Window);
    QVERIFY(flags.testFlag(Qt::WindowTitleHint));
    QVERIFY(flags.testFlag(Qt::WindowSystemMenuHint));
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(!form->windowIcon().isNull());
}

void MainWindowTest::captions_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    QTest::newRow("Label1") << "Label1" << Expected(expected::prompt);
    QTest::newRow("BtnJS") << "BtnJS" << Expected(expected::calculate);
    QTest::newRow("BtnQuit") << "BtnQuit" << Expected(expected::quit);
}

void MainWindowTest::captions() {
    QFETCH(QString, name);
    QFETCH(QString, expected);
    QCOMPARE(Control<QWidget>(name.toUtf8().constData())->property("text").toString(), expected);
    QCOMPARE(form->windowTitle(), Expected(expected::caption));
}

void MainWindowTest::textBoxFonts_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("Text1") << "Text1";
    QTest::newRow("Text2") << "Text2";
}

void MainWindowTest::textBoxFonts() {
    QFETCH(QString, name);
    const QFont font = Control<QWidget>(name.toUtf8().constData())->font();
    QCOMPARE(font.families().value(0), QString("SimSun"));
    QCOMPARE(font.families().value(1), QString::fromUtf8("宋体"));
    QVERIFY(font.families().contains("Noto Serif CJK SC"));
    QCOMPARE(font.pointSizeF(), 15.75);
    QCOMPARE(font.weight(), QFont::Normal);
    QVERIFY(!font.italic() && !font.underline() && !font.strikeOut());
}

void MainWindowTest::entryShowsWholeGlyphs() {
    // CJK faces have tall line boxes; a clipped line would lose the bottoms of its glyphs.
    // Compare the ink the box shows with the same text drawn on an unbounded canvas.
    auto* text1 = Control<QLineEdit>("Text1");
    const QString sample = QString::fromUtf8("度量0123gy");
    text1->setText(sample);
    Control<QWidget>("BtnJS")->setFocus();  // no cursor in the picture

    QImage canvas(text1->width() * 2, text1->height() * 4, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    {
        QPainter painter(&canvas);
        painter.setFont(text1->font());
        painter.setPen(Qt::black);
        painter.drawText(QPoint(text1->width() / 2, text1->height() * 2), sample);
    }
    const int shown = InkRows(text1->grab().toImage());
    const int whole = InkRows(canvas);
    QVERIFY(whole > 0);
    QVERIFY2(shown >= whole - RowTolerance,
             qPrintable(QString("the entry box shows %1 of %2 rows of ink").arg(shown).arg(whole)));
}

// Every caption, the entry and each report line, drawn whole at whatever scale factor the
// test runs with (ctest runs this suite at 1, 1.25, 1.5, 1.75 and 2): as much ink, as wide and
// on as many rows, as the same text drawn on an open canvas.
void MainWindowTest::nothingClipped_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("text");  // what the control is given to show; empty: its caption
    QTest::newRow("prompt") << "Label1"
                            << "";
    QTest::newRow("calculate") << "BtnJS"
                               << "";
    QTest::newRow("exit") << "BtnQuit"
                          << "";
    QTest::newRow("entry") << "Text1" << QString::fromUtf8("度量0123gy");
    QTest::newRow("longest report") << "Text2" << ReportFor32767;
}

void MainWindowTest::nothingClipped() {
    QFETCH(QString, control);
    QFETCH(QString, text);
    QWidget* widget = Control<QWidget>(control.toUtf8().constData());
    if (auto* report = qobject_cast<QPlainTextEdit*>(widget)) {
        report->setPlainText(text);
    } else if (!text.isEmpty()) {
        widget->setProperty("text", text);
    }
    const QString shownText = text.isEmpty() ? widget->property("text").toString() : text;
    // No focus frame and no cursor in the picture.
    if (QWidget* focus = QApplication::focusWidget()) {
        focus->clearFocus();
    }
    const QImage shown = widget->grab().toImage();
    const QStringList lines = shownText.split('\n', Qt::SkipEmptyParts);
    const QImage whole = OpenCanvas(widget, lines, shown.devicePixelRatio());

    const auto tolerance = static_cast<int>(lines.size()) * RowTolerance;
    QVERIFY(InkRows(whole) > 0);
    QVERIFY2(InkRows(shown) >= InkRows(whole) - tolerance,
             qPrintable(QString("%1 of %2 rows of ink shown at scale %3")
                            .arg(InkRows(shown))
                            .arg(InkRows(whole))
                            .arg(shown.devicePixelRatio())));
    QVERIFY2(InkWidth(shown) >= InkWidth(whole) - RowTolerance,
             qPrintable(QString("ink %1 of %2 pixels wide at scale %3")
                            .arg(InkWidth(shown))
                            .arg(InkWidth(whole))
                            .arg(shown.devicePixelRatio())));
}

void MainWindowTest::tabOrderSkipsLabel() {
    QList<QWidget*> visited;
    QWidget* current = Control<QWidget>("Text1");
    for (int i = 0; i < 4; ++i) {
        visited << current;
        current = current->nextInFocusChain();
        while (current->focusPolicy() == Qt::NoFocus) {
            current = current->nextInFocusChain();
        }
    }
    const QList<QWidget*> expected = {Control<QWidget>("Text1"), Control<QWidget>("BtnJS"),
                                      Control<QWidget>("Text2"), Control<QWidget>("BtnQuit")};
    QCOMPARE(visited, expected);
    QCOMPARE(current, Control<QWidget>("Text1"));
    QCOMPARE(Control<QLabel>("Label1")->focusPolicy(), Qt::NoFocus);
}

void MainWindowTest::startsEmptyWithFocusInEntry() {
    if (!windowsTakeFocus) {
        QSKIP(NoKeyboardFocus);
    }
    QVERIFY(Control<QLineEdit>("Text1")->text().isEmpty());
    QVERIFY(Control<QPlainTextEdit>("Text2")->toPlainText().isEmpty());
    QCOMPARE(QApplication::focusWidget(), Control<QWidget>("Text1"));
    QTest::keyClicks(QApplication::focusWidget(), "42");
    QCOMPARE(Control<QLineEdit>("Text1")->text(), QString("42"));
}

// No button is the default, so Enter clicks nothing: not in the entry, nor on a button that has
// the focus (Space clicks that one).
void MainWindowTest::enterClicksNothing_data() {
    QTest::addColumn<QString>("focused");
    QTest::newRow("in the entry") << "Text1";
    QTest::newRow("on 计 算") << "BtnJS";
    QTest::newRow("on 退 出") << "BtnQuit";
}

void MainWindowTest::enterClicksNothing() {
    if (!windowsTakeFocus) {
        QSKIP(NoKeyboardFocus);
    }
    QFETCH(QString, focused);
    QSignalSpy calculate(Control<QPushButton>("BtnJS"), &QPushButton::clicked);
    QSignalSpy quit(Control<QPushButton>("BtnQuit"), &QPushButton::clicked);
    Enter("200");
    auto* control = Control<QWidget>(focused.toUtf8().constData());
    control->setFocus();
    QTRY_VERIFY(control->hasFocus());
    QTest::keyClick(control, Qt::Key_Return);
    QTest::keyClick(control, Qt::Key_Enter);
    QCOMPARE(calculate.count(), 0);
    QCOMPARE(quit.count(), 0);
    QVERIFY(Control<QPlainTextEdit>("Text2")->toPlainText().isEmpty());
    QVERIFY(form->isVisible());
}

void MainWindowTest::tabInReportMovesFocusOn() {
    if (!windowsTakeFocus) {
        QSKIP(NoKeyboardFocus);
    }
    auto* text2 = Control<QPlainTextEdit>("Text2");
    text2->setFocus();
    QTest::keyClick(text2, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), Control<QWidget>("BtnQuit"));
    QVERIFY(text2->toPlainText().isEmpty());
}

void MainWindowTest::reportReplacesWholeOutput_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("expected");
    QTest::newRow("first calculation") << ""
                                       << "200" << ReportFor200;
    QTest::newRow("typed text vanishes") << "my own notes\nsecond line"
                                         << "200" << ReportFor200;
    QTest::newRow("earlier report replaced") << ReportFor200 << "401" << ReportFor401;
    QTest::newRow("full-width digits") << "" << QString::fromUtf8("２００") << ReportFor200;
    // Longer than a line edit holds by default: nothing may cut the entry short.
    QTest::newRow("longer than the default limit")
        << "" << QString(40000, QChar('0')) + "200" << ReportFor200;
}

void MainWindowTest::reportReplacesWholeOutput() {
    QFETCH(QString, before);
    QFETCH(QString, entry);
    QFETCH(QString, expected);
    auto* text2 = Control<QPlainTextEdit>("Text2");
    text2->setPlainText(before);
    Enter(entry);
    const SeenMessageBox seen = ClickCalculate();
    QVERIFY(!seen.shown);
    QCOMPARE(text2->toPlainText(), expected);
    QVERIFY(!text2->toPlainText().contains(QChar('\r')));
    QCOMPARE(text2->document()->lineCount(), 5);  // four lines and the empty one after the last
    QCOMPARE(Control<QLineEdit>("Text1")->text(), entry);
}

// The report box is a text box the user may write in: a click puts the cursor there, typing
// lands, and Calculate then replaces the whole text with the report.
void MainWindowTest::userTypesInReportThenCalculateReplacesIt() {
    auto* text2 = Control<QPlainTextEdit>("Text2");
    QVERIFY(!text2->isReadOnly());
    QTest::mouseClick(text2->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
    QTest::keyClicks(text2, "my notes");
    QTest::keyClick(text2, Qt::Key_Return);
    QTest::keyClicks(text2, "42");
    QCOMPARE(text2->toPlainText(), QString("my notes\n42"));
    Enter("200");
    QVERIFY(!ClickCalculate().shown);
    QCOMPARE(text2->toPlainText(), ReportFor200);
}

void MainWindowTest::refusalShowsMessageAndChangesNothing_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty") << "" << Rejection;
    QTest::newRow("letters") << "abc" << Rejection;
    QTest::newRow("zero") << "0" << Rejection;
    QTest::newRow("chinese numeral") << QString::fromUtf8("一百") << Rejection;
    QTest::newRow("out of range") << "40000" << OutOfRange;
    QTest::newRow("would wrap to 200") << "65736" << OutOfRange;
}

void MainWindowTest::refusalShowsMessageAndChangesNothing() {
    QFETCH(QString, entry);
    QFETCH(QString, message);
    Enter("200");
    QVERIFY(!ClickCalculate().shown);
    Enter(entry);

    const SeenMessageBox seen = ClickCalculate();

    QVERIFY(seen.shown);
    QVERIFY(seen.onScreen);
    QCOMPARE(seen.title, Expected(expected::messageBoxTitle));
    QCOMPARE(seen.text, message);
    QCOMPARE(seen.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(seen.icon, QMessageBox::NoIcon);
    QVERIFY(!seen.buttonHasIcon);
    QCOMPARE(seen.modality, Qt::ApplicationModal);
    QCOMPARE(seen.accessibleRole, QAccessible::AlertMessage);
    QCOMPARE(Control<QPlainTextEdit>("Text2")->toPlainText(), ReportFor200);
    QCOMPARE(Control<QLineEdit>("Text1")->text(), entry);
    QVERIFY(form->isVisible());
}

// What cannot be worked out (memory running out, say) is refused like any bad entry, through
// the core's one entry: nothing escapes into Qt's event loop, nothing typed is lost.
void MainWindowTest::failedCalculationIsRefused() {
    form = std::make_unique<Form1>(
        [](std::string_view, const calc::Tariff&) -> calc::CalculationOutcome {
            throw std::bad_alloc();
        });
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    Control<QPlainTextEdit>("Text2")->setPlainText(ReportFor200);
    Enter("401");

    const SeenMessageBox seen = ClickCalculate();

    QVERIFY(seen.shown);
    QCOMPARE(seen.text, Rejection);
    QCOMPARE(Control<QLineEdit>("Text1")->text(), QString("401"));
    QCOMPARE(Control<QPlainTextEdit>("Text2")->toPlainText(), ReportFor200);
    QVERIFY(form->isVisible());
}

void MainWindowTest::focusStaysAfterCalculation() {
    if (!windowsTakeFocus) {
        QSKIP(NoKeyboardFocus);
    }
    Enter("200");
    // Space on the focused button clicks it without moving the focus.
    auto* calculate = Control<QPushButton>("BtnJS");
    calculate->setFocus();
    QTest::keyClick(calculate, Qt::Key_Space);
    QCOMPARE(Control<QPlainTextEdit>("Text2")->toPlainText(), ReportFor200);
    QCOMPARE(QApplication::focusWidget(), calculate);
}

void MainWindowTest::escapeClosesWindow_data() {
    QTest::addColumn<QString>("focused");
    QTest::newRow("from Text1") << "Text1";
    QTest::newRow("from BtnJS") << "BtnJS";
    QTest::newRow("from Text2") << "Text2";
    QTest::newRow("from BtnQuit") << "BtnQuit";
}

void MainWindowTest::escapeClosesWindow() {
    if (!windowsTakeFocus) {
        QSKIP(NoKeyboardFocus);
    }
    QFETCH(QString, focused);
    QSignalSpy quit(Control<QPushButton>("BtnQuit"), &QPushButton::clicked);
    auto* widget = Control<QWidget>(focused.toUtf8().constData());
    widget->setFocus();
    QCOMPARE(QApplication::focusWidget(), widget);
    QTest::keyClick(widget, Qt::Key_Escape);
    QCOMPARE(quit.count(), 1);
    QVERIFY(!form->isVisible());
}

void MainWindowTest::quitButtonClosesWindow() {
    QTest::mouseClick(Control<QPushButton>("BtnQuit"), Qt::LeftButton);
    QVERIFY(!form->isVisible());
}

void MainWindowTest::screenReadersSeeRolesAndNames_data() {
    QTest::addColumn<QString>("control");  // empty for the window itself
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("name");
    QTest::newRow("window") << "" << int(QAccessible::Window) << Expected(expected::caption);
    QTest::newRow("Text1") << "Text1" << int(QAccessible::EditableText)
                           << Expected(expected::prompt);
    QTest::newRow("Text2") << "Text2" << int(QAccessible::EditableText)
                           << Expected(expected::reportBoxName);
    QTest::newRow("BtnJS") << "BtnJS" << int(QAccessible::Button) << Expected(expected::calculate);
    QTest::newRow("BtnQuit") << "BtnQuit" << int(QAccessible::Button) << Expected(expected::quit);
}

void MainWindowTest::screenReadersSeeRolesAndNames() {
    QFETCH(QString, control);
    QFETCH(int, role);
    QFETCH(QString, name);
    QObject* object = control.isEmpty() ? static_cast<QObject*>(form.get())
                                        : Control<QWidget>(control.toUtf8().constData());
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(object);
    QVERIFY(accessible != nullptr);
    QCOMPARE(int(accessible->role()), role);
    QCOMPARE(accessible->text(QAccessible::Name), name);
}

void MainWindowTest::screenReadersReadTheReport() {
    Enter("200");
    QVERIFY(!ClickCalculate().shown);
    QAccessibleTextInterface* text =
        QAccessible::queryAccessibleInterface(Control<QWidget>("Text2"))->textInterface();
    QVERIFY(text != nullptr);
    QCOMPARE(text->text(0, text->characterCount()), ReportFor200);
}

// Qt's own texts (the OK button's caption, say) are loaded once the window has painted, not
// before: the first frame needs none of them.
void MainWindowTest::qtTextsComeAfterTheFirstFrame() {
    const QString translations = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!QFile::exists(translations + "/qtbase_zh_CN.qm")) {
        QSKIP("Qt's Chinese translations are not installed");
    }
    const auto okCaption = [] { return QCoreApplication::translate("QPlatformTheme", "OK"); };
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    {
        QWidget window;
        QtTranslations texts(&window);
        QCOMPARE(okCaption(), QString("OK"));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_COMPARE(okCaption(), Expected(expected::okInChinese));
    }
    QLocale::setDefault(QLocale::c());
    QCOMPARE(okCaption(), QString("OK"));
}

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
