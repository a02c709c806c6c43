// The replay holds a long battle in a few times its script's size: a script
// of tens of megabytes must not take a gigabyte. Every allocation of this
// program is counted, so the test sees what the replay model itself keeps
// and the peak it reaches while reading.
#include <malloc.h>

#include <QTest>
#include <atomic>
#include <cstdlib>
#include <new>

#include "script_fixture.h"
#include "script_model.h"

namespace {

std::atomic<long long> held{0}, peak{0};

void counted(void* p) {
    const long long now = held += static_cast<long long>(malloc_usable_size(p));
    long long top = peak.load();
    while (now > top && !peak.compare_exchange_weak(top, now)) {
    }
}

}  // namespace

void* operator new(std::size_t n) {
    void* p = std::malloc(n == 0 ? 1 : n);
    if (!p) throw std::bad_alloc();
    counted(p);
    return p;
}
void* operator new[](std::size_t n) { return operator new(n); }
void operator delete(void* p) noexcept {
    if (!p) return;
    held -= static_cast<long long>(malloc_usable_size(p));
    std::free(p);
}
void operator delete[](void* p) noexcept { operator delete(p); }
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }
void operator delete[](void* p, std::size_t) noexcept { operator delete(p); }

namespace {

// Ten units for `clicks` clicks, each moving, turning, scanning and firing
// in turn and reporting its six figures: the mix of a real battle's script.
std::string longScript(int clicks) {
    zentq3d::test::ScriptFixture f;
    for (int id = 0; id < 10; ++id) f.unit(id, 3 + 4 * id, 5 + id, 1 + id % 4);
    static constexpr char kDeeds[] = {'F', 'L', 'S', 'C', 'R', 'T', 'S', 'K'};
    std::string text = f.text();
    for (int c = 1; c <= clicks; ++c) {
        for (int id = 0; id < 10; ++id) {
            const char deed = kDeeds[(c + id) % 8];
            text += zentrik::formatEvent('C', id, deed, deed == 'S' ? 6 : 3 + 4 * id, deed == 'S' ? 0 : 5 + id) + "\r\n";
            for (char figure : {'S', 'D', 'F', 'A', 'B', 'H'})
                text += zentrik::formatEvent('S', id, figure, 0, figure == 'D' ? c % 50 : 2000 - c % 1000) + "\r\n";
        }
        text += zentrik::formatEvent('T', 10, 'C', 0, c) + "\r\n";
    }
    for (int id = 0; id < 10; ++id) text += zentrik::formatEvent('S', id, 'S', 0, 100) + "\r\n";
    return text;
}

}  // namespace

class ScriptMemoryTest : public QObject {
    Q_OBJECT

private slots:
    void longScriptFitsInAFewTimesItsSize();
};

void ScriptMemoryTest::longScriptFitsInAFewTimesItsSize() {
    const std::string text = longScript(24000);
    QVERIFY(text.size() > 20'000'000);
    const long long before = held.load();
    peak = before;
    long long kept = 0;
    {
        const zentq3d::ScriptModel m = zentq3d::ScriptModel::fromText(text);
        QCOMPARE(m.clickCount(), 24000);
        QVERIFY(m.problem().empty());
        kept = held.load() - before;
        QCOMPARE(m.stateAt(12345).click(), 12345);
    }
    const long long most = peak.load() - before;
    const double size = static_cast<double>(text.size());
    qInfo("script %.1f MB: the replay keeps %.1f MB, peaks at %.1f MB", size / 1e6, static_cast<double>(kept) / 1e6,
          static_cast<double>(most) / 1e6);
    // With the script's own bytes that is at most four times the file.
    QVERIFY2(static_cast<double>(most) <= 3 * size, "the replay takes more than three times its script");
}

QTEST_MAIN(ScriptMemoryTest)
#include "script_memory_test.moc"
