// Thousands of calculations, accepted and refused, in the core and through the window: the heap
// in use must not grow with them (a leak, or a report box whose undo history kept every old
// report, would show here).
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <malloc.h>

#include <array>
#include <cstddef>
#include <string_view>

#if defined(__SANITIZE_ADDRESS__)
// From the sanitizer runtime's allocator interface; GCC installs no header for it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

#include "calc/calculation.h"
#include "design/form1_design.h"
#include "qt/form1_layout.h"
#include "qt/main_window.h"

namespace {

// Heap bytes in use right now, from whichever allocator this build runs on.
std::size_t HeapInUse() {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
#endif
}

constexpr std::array<std::string_view, 8> Entries = {
    "200", "abc", "32767", "40000", "１８０．５", "-5", "1e3", "",
};

constexpr int WarmUpRounds = 200;
constexpr int CoreRounds = 100'000;
constexpr int WindowRounds = 5'000;
// Every so many window rounds, a refused entry brings up the message box.
constexpr int RefusalEvery = 10;
// Growth allowed for allocator bookkeeping; one kept report costs some hundreds of bytes, so
// thousands of them would be far beyond this.
constexpr std::size_t AllowedGrowth = 256 * 1024;

}  // namespace

class RepetitionTest : public QObject {
    Q_OBJECT

private slots:
    void coreHeapStaysFlat();
    void windowHeapStaysFlat();
};

void RepetitionTest::coreHeapStaysFlat() {
    std::size_t reports = 0;
    const auto round = [&reports](int i) {
        const calc::CalculationOutcome outcome = calc::RunCalculation(Entries[i % Entries.size()]);
        reports += outcome.kind == calc::CalculationOutcome::Kind::Report ? 1 : 0;
    };
    for (int i = 0; i < WarmUpRounds; ++i) {
        round(i);
    }
    const std::size_t before = HeapInUse();
    for (int i = 0; i < CoreRounds; ++i) {
        round(i);
    }
    const std::size_t after = HeapInUse();
    qInfo("core: %zu bytes in use before, %zu after %d rounds", before, after, CoreRounds);
    QVERIFY(reports > 0);
    QVERIFY(after <= before + AllowedGrowth);
}

void RepetitionTest::windowHeapStaysFlat() {
    QApplication::setApplicationName(form1_layout::Text(form1_design::ApplicationName));
    Form1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    auto* entry = form.findChild<QLineEdit*>("Text1");
    auto* calculate = form.findChild<QPushButton*>("BtnJS");
    auto* report = form.findChild<QPlainTextEdit*>("Text2");
    QVERIFY(entry && calculate && report);

    int boxes = 0;
    const auto round = [&](int i) {
        const bool refuse = i % RefusalEvery == 0;
        entry->setText(refuse ? QStringLiteral("abc") : QString::number(1 + i % 32767));
        QTimer dismiss;
        dismiss.setSingleShot(true);
        connect(&dismiss, &QTimer::timeout, [&boxes] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                ++boxes;
                box->button(QMessageBox::Ok)->click();
            }
        });
        if (refuse) {
            dismiss.start(0);
        }
        calculate->click();
    };
    for (int i = 0; i < WarmUpRounds; ++i) {
        round(i);
    }
    QCoreApplication::processEvents();
    const std::size_t before = HeapInUse();
    boxes = 0;
    for (int i = 0; i < WindowRounds; ++i) {
        round(i);
    }
    QCoreApplication::processEvents();
    const std::size_t after = HeapInUse();
    qInfo("window: %zu bytes in use before, %zu after %d rounds", before, after, WindowRounds);
    QCOMPARE(boxes, WindowRounds / RefusalEvery);
    QVERIFY(report->toPlainText().startsWith(QString::fromUtf8("本月用电共")));
    QVERIFY(after <= before + AllowedGrowth);
}

QTEST_MAIN(RepetitionTest)
#include "repetition_test.moc"
