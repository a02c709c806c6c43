// The effect players' sound numbers and the music rendered from MIDI.

#include <QTest>
#include <vector>

#include "gui_fixture.h"
#include "sound/effect_players.h"
#include "sound/midi_renderer.h"

using namespace zentrik::gui;
using namespace zentrik::gui::test;

class SoundTest : public QObject {
    Q_OBJECT
private slots:
    // file is the second argument of the first played signal, and an empty file means nothing
    // played. Sound 4 plays nothing even with the death sound loaded; sound 5 plays death.wav only
    // once loadDeathSound has run.
    void soundNumbersGoToTheirPlayers_data() {
        QTest::addColumn<int>("number");
        QTest::addColumn<bool>("deathLoaded");
        QTest::addColumn<QString>("file");
        QTest::newRow("hit") << 2 << false << "button.wav";
        QTest::newRow("flag") << 3 << false << "pick.wav";
        QTest::newRow("shot on a shield") << 4 << true << "";
        QTest::newRow("death before any death") << 5 << false << "";
        QTest::newRow("death") << 5 << true << "death.wav";
        QTest::newRow("command") << 6 << false << "pick.wav";
        QTest::newRow("selection") << 7 << false << "button.wav";
    }
    void soundNumbersGoToTheirPlayers() {
        QFETCH(int, number);
        QFETCH(bool, deathLoaded);
        QFETCH(QString, file);
        GameDirectory dir;
        EffectPlayers effects(dir.path());
        effects.loadSounds();
        if (deathLoaded) effects.loadDeathSound();
        QSignalSpy played(&effects, &EffectPlayers::played);
        effects.play(number);
        // The first signal's second argument is the played file's name; an empty spy gives an
        // empty string to compare.
        QCOMPARE(played.isEmpty() ? QString() : played.first().at(1).toString(), file);
    }

    void theMusicIsRenderedToItsEnd_data() {
        QTest::addColumn<QString>("file");
        QTest::newRow("title") << "title.mid";
        QTest::newRow("battle setup") << "hades.mid";
    }
    void theMusicIsRenderedToItsEnd() {
        QFETCH(QString, file);
        // Without a General MIDI SoundFont nothing can be rendered, so the test is skipped rather
        // than failed.
        if (!MidiRenderer::soundFont()) QSKIP("no General MIDI SoundFont on this system");
        GameDirectory dir;
        MidiRenderer renderer;
        QVERIFY(renderer.open(dir / file.toStdString()));
        // Room for two samples per frame, since each render call asks for up to 8192 frames.
        std::vector<int16_t> samples(2 * 8192);
        long frames = 0, loud = 0;
        // The loop runs until render returns no frames or 300 seconds at 44100 frames per second
        // have been reached, whichever comes first.
        for (int written; (written = renderer.render(samples.data(), 8192)) > 0 && frames < 300L * 44100;) {
            frames += written;
            for (int16_t s : samples) loud += std::abs(s) > 1000;
        }
        // A piece of a minute or two, with something to hear in it.
        QVERIFY(frames > 45L * 44100);
        QVERIFY(frames < 300L * 44100);
        // A piece must last between 45 and 300 seconds and have more than 10000 samples louder
        // than 1000.
        QVERIFY(loud > 10000);
    }

    void aMissingPieceDoesNotOpen() {
        GameDirectory dir;
        MidiRenderer renderer;
        // A missing file does not open, and render then gives 0 frames instead of failing.
        QVERIFY(!renderer.open(dir / "missing.mid"));
        int16_t samples[64];
        QCOMPARE(renderer.render(samples, 32), 0);
    }
};

QTEST_MAIN(SoundTest)
#include "sound_test.moc"
