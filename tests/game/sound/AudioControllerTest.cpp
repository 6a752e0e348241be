/*
 * Plays sounds and music through sound players in a small engine and compares what reaches a
 * recording audio backend, the log and the trace. Each test starts with the "Menu" scene loaded,
 * which holds a camera player and an enemy player, and with the backend's record emptied after
 * that load. The sound and music switches, the clip table, the shared player and the registry are
 * static and outlive a test, so whatever a test changes there has to be put back for the next one.
 */
#include "game/sound/AudioController.h"

#include <gtest/gtest.h>

#include "content/media/Sounds.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Trace.h"
#include "game/save/GD.h"

namespace {

using Kind = engine::AudioCall::Kind;

// The clips load once per process, from whatever the registry holds then; make sure that is
// the game's sounds, whichever test runs first.
struct SoundsEnvironment : ::testing::Environment {
    void SetUp() override { content::registerSounds(); }
};
// Initialising this variable registers the environment before main runs, early enough for its
// SetUp to come before the first test. GoogleTest owns the object and deletes it; the pointer
// itself isn't needed afterwards.
const auto* const kSounds = ::testing::AddGlobalTestEnvironment(new SoundsEnvironment);

// A scene object with an audio source and a sound player, made while a scene loads.
AudioController* soundObject(const char* name, const char* tag = "Untagged") {
    // Tag and source are in place before the player is added, so it can find both as soon as it
    // looks for them: the tag decides which player is shared, the source is what it plays through.
    auto* o = engine::GameObject::create(name);
    o->setTag(tag);
    o->addComponent<engine::AudioSource>();
    return o->addComponent<AudioController>();
}

// The backend saw exactly one one-shot, of this clip, volume and priority, from this object.
void expectOneShot(const engine::NullAudioBackend& backend, const char* clip, float volume,
                   int priority, const char* object) {
    auto shots = backend.calls(Kind::OneShot);
    // A failed assert leaves only this helper, not the calling test; it keeps shots[0] from being
    // read in an empty list.
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0].clip, clip);
    EXPECT_FLOAT_EQ(shots[0].volume, volume);
    EXPECT_EQ(shots[0].priority, priority);
    EXPECT_EQ(shots[0].object, object);
    EXPECT_TRUE(shots[0].oneShot);
}

// The scene builders fill `camera` and `enemy` anew on each load. "Level" sets only `camera`, so
// after loading scene 2 `enemy` still points at the old scene's player and must not be used.
struct AudioControllerTest : ::testing::Test {
    engine::Engine engine;
    engine::NullAudioBackend backend;
    std::vector<std::string> log;
    std::vector<std::pair<std::string, std::vector<engine::TraceField>>> trace;
    int sink = 0;
    AudioController* camera = nullptr;
    AudioController* enemy = nullptr;

    void SetUp() override {
        // Both switches start on, so a test that wants silence has to turn one off itself.
        GD::Sounds = true;
        GD::Music = true;
        engine::setAudioBackend(&backend);
        // The returned number is the only handle for removing this sink again in TearDown.
        sink = engine::Debug::addSink([this](const std::string& l) { log.push_back(l); });
        engine::Trace::setSink([this](std::string_view ev, const std::vector<engine::TraceField>& f) {
            trace.emplace_back(std::string(ev), f);
        });
        engine.registerScene("Menu", 1, [this](engine::Scene&) {
            camera = soundObject("Main Camera", "MainCamera");
            enemy = soundObject("Enemy");
        });
        engine.registerScene("Level", 2, [this](engine::Scene&) {
            camera = soundObject("Level Camera", "MainCamera");
        });
        engine.loadSceneNow(1);
        // Drops the calls recorded while the scene loaded, so that tests can compare exact counts.
        backend.clear();
    }
    void TearDown() override {
        // Both sinks capture this fixture and the backend is one of its members, so all three are
        // detached before it is destroyed; a later message would otherwise reach a dead object.
        engine::Trace::setSink({});
        engine::Debug::removeSink(sink);
        engine::setAudioBackend(nullptr);
        GD::Sounds = true;
        GD::Music = true;
    }
};

TEST_F(AudioControllerTest, TheTableHoldsTheTwentyThreeNamesWithTheirClips) {
    ASSERT_EQ(AudioController::clips.size(), 23u);
    for (const auto& name : AudioController::audioPaths) {
        ASSERT_TRUE(AudioController::clips.count(name)) << name;
        EXPECT_TRUE(AudioController::clips[name]) << name;
        EXPECT_TRUE(engine::Registry::has<engine::AudioClip>("Audio/" + name)) << name;
    }
    for (const char* n : {"Bricks1", "Bricks2", "Vzmax1", "Vzmax2", "Vzmax3"}) {
        EXPECT_TRUE(AudioController::clips.count(n)) << n;
    }
    // The first letter is the Cyrillic capital Es, which looks like a Latin C but is another
    // character. Typing the name with a Latin C finds no clip, so callers have to use the same
    // spelling as the table.
    EXPECT_EQ(AudioController::audioPaths[20], "\u0421rack");
    EXPECT_FALSE(AudioController::clips.count("Crack")) << "a Latin C is another name";
}

// The shared player's sound of something elsewhere is told where it happens, for the left and
// right of the mix; the trace is the same as for any sound of that player.
TEST_F(AudioControllerTest, ASoundOfTheSharedPlayerCanSayWhereItHappens) {
    camera->PlaySound("Bomb2", 0.8f, 130, engine::Vec3(7.f, -3.f, 0.f));
    camera->PlaySound("Click", 0.8f, 128);
    auto shots = backend.calls(Kind::OneShot);
    ASSERT_EQ(shots.size(), 2u);
    ASSERT_TRUE(shots[0].at.has_value());
    EXPECT_EQ(*shots[0].at, engine::Vec3(7.f, -3.f, 0.f));
    EXPECT_EQ(shots[0].object, "Main Camera");
    EXPECT_FALSE(shots[1].at.has_value()) << "from the player's own object";
    ASSERT_EQ(trace.size(), 2u);
    EXPECT_EQ(trace[0].second.size(), trace[1].second.size()) << "no word of the place in the trace";
}

TEST_F(AudioControllerTest, TheLastCameraInstanceIsTheSharedOne) {
    EXPECT_EQ(AudioController::_AudioController.get(), camera);
    EXPECT_NE(AudioController::_AudioController.get(), enemy);
    EXPECT_TRUE(enemy->audio1) << "every instance fetches its own source";
    // The builder of scene 2 stores its new player in `camera`, so the comparison after the load
    // is with the new object, and the name confirms it.
    engine.loadSceneNow(2);
    EXPECT_EQ(AudioController::_AudioController.get(), camera);
    EXPECT_EQ(camera->gameObject()->name(), "Level Camera");
}

TEST_F(AudioControllerTest, ASecondSceneLoadDoesNotLoadTheClipsAgain) {
    auto before = AudioController::clips;
    // Another clip now stands in the registry under this name; if the scene load below read the
    // clips again, the table would no longer equal the copy taken before.
    engine::Registry::add("Audio/Bit", std::make_shared<engine::AudioClip>("Other", 100, std::vector<int16_t>(1)));
    engine.loadSceneNow(2);
    EXPECT_TRUE(AudioController::startLoad);
    EXPECT_EQ(AudioController::clips, before);
    // Puts the game's own clip back, because the registry keeps its content after this test.
    content::registerSounds();
}

TEST_F(AudioControllerTest, ASoundIsAOneShotOverTheMusic) {
    camera->PlayMusic("MenuMusic", 0.8f);
    camera->PlaySound("Gold2", 1.0f, 131);
    expectOneShot(backend, "Gold2", 1.0f, 131, "Main Camera");
    EXPECT_TRUE(camera->audio1->isPlaying()) << "the music goes on";
    EXPECT_EQ(camera->audio1->clip()->name(), "MenuMusic");
    // The one-shot shares its source with the music, so PlaySound raises the source's volume from
    // 0.8 to 1.0 and leaves its clip and playback alone.
    EXPECT_FLOAT_EQ(camera->audio1->volume(), 1.0f) << "the music now plays at the sound's volume";

    ASSERT_EQ(trace.size(), 2u);
    EXPECT_EQ(trace[0].first, "music");
    EXPECT_EQ(trace[1].first, "sound");
    // The trace fields are read by position: 0 is the clip, 2 the priority and 3 the object.
    // std::get throws if a field holds another type, so the types are checked too.
    EXPECT_EQ(std::get<std::string>(trace[1].second[0].value), "Gold2");
    EXPECT_EQ(std::get<int64_t>(trace[1].second[2].value), 131);
    EXPECT_EQ(std::get<std::string>(trace[1].second[3].value), "Main Camera");
}

TEST_F(AudioControllerTest, WithSoundsOffNothingChangesNotEvenTheVolume) {
    GD::Sounds = false;
    // Volume and priority get values that neither call below would set, so any write to the source
    // would show.
    camera->audio1->setVolume(0.3f);
    camera->audio1->setPriority(10);
    // Empties the record again, so that nothing from the two setters above can be taken for a
    // sound.
    backend.clear();
    camera->PlaySound("Bomb2", 0.8f, 130);
    camera->ClickSound();
    EXPECT_FLOAT_EQ(camera->audio1->volume(), 0.3f);
    EXPECT_EQ(camera->audio1->priority(), 10);
    EXPECT_TRUE(backend.calls().empty());
    EXPECT_TRUE(trace.empty());
}

TEST_F(AudioControllerTest, ClickSoundIsTheClickAtItsVolumeAndPriority) {
    // Called on the enemy to show that a click comes from the player it was called on and not from
    // the shared one.
    enemy->ClickSound();
    expectOneShot(backend, "Click", 0.8f, 128, "Enemy");
}

TEST_F(AudioControllerTest, WithMusicOffTheClipIsAssignedAndPlaysWhenMusicIsSwitchedOn) {
    GD::Music = false;
    camera->PlayMusic("MenuMusic", 0.8f);
    auto& src = *camera->audio1;
    // Clip, volume and loop are set although music is off; only the start is held back. That is
    // why a plain play() further down needs no name.
    EXPECT_EQ(src.clip()->name(), "MenuMusic");
    EXPECT_FLOAT_EQ(src.volume(), 0.8f);
    EXPECT_TRUE(src.loop());
    EXPECT_FALSE(src.isPlaying());
    EXPECT_TRUE(backend.calls(Kind::Play).empty());

    src.play();  // what the settings panel does when music is switched on
    auto plays = backend.calls(Kind::Play);
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].clip, "MenuMusic");
    EXPECT_TRUE(plays[0].loop);
    engine.runFrame(10.0);
    EXPECT_TRUE(src.isPlaying());
}

TEST_F(AudioControllerTest, AMusicSwitchPlaysOrStopsTheHeldClipAndReportsItByName) {
    GD::Music = false;
    camera->PlayMusic("MenuMusic", 0.8f);
    auto& src = *camera->audio1;
    // Forgets what PlayMusic reported, so that the three switch calls below account for all three
    // entries.
    trace.clear();

    GD::Music = true;
    camera->ApplyMusicSwitch();
    EXPECT_TRUE(src.isPlaying());
    EXPECT_EQ(src.clip()->name(), "MenuMusic") << "the clip stays";
    GD::Music = false;
    camera->ApplyMusicSwitch();
    EXPECT_FALSE(src.isPlaying());

    // A clip named with its resource folder is reported by its table name.
    src.setClip(std::make_shared<engine::AudioClip>("Audio/LevelMusic", 100, std::vector<int16_t>(1)));
    // Music is still off here, so this third report has `playing` false; the call is made for the
    // name it gives.
    camera->ApplyMusicSwitch();

    ASSERT_EQ(trace.size(), 3u);
    const char* names[] = {"MenuMusic", "MenuMusic", "LevelMusic"};
    const bool playing[] = {true, false, false};
    for (size_t i = 0; i < trace.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(trace[i].first, "music");
        ASSERT_EQ(trace[i].second.size(), 3u);
        EXPECT_EQ(std::get<std::string>(trace[i].second[0].value), names[i]);
        // The trace holds the volume as a double; casting it back to float allows the comparison
        // with 0.8f.
        EXPECT_FLOAT_EQ(static_cast<float>(std::get<double>(trace[i].second[1].value)), 0.8f);
        EXPECT_EQ(std::get<bool>(trace[i].second[2].value), playing[i]);
    }
}

TEST_F(AudioControllerTest, AnUnknownNameIsLoggedAndPlaysNothing) {
    camera->PlaySound("Crack", 0.8f, 128);
    camera->PlayMusic("NoSuchMusic", 0.5f);
    EXPECT_TRUE(backend.calls(Kind::OneShot).empty());
    EXPECT_TRUE(backend.calls(Kind::Play).empty());
    EXPECT_EQ(log, (std::vector<std::string>{"AudioController: no clip named \"Crack\"",
                                             "AudioController: no clip named \"NoSuchMusic\""}));
    // The same word with the Cyrillic letter is found and plays, so the refusal above was about
    // the spelling and not about the sound.
    camera->PlaySound("\u0421rack", 0.8f, 128);
    EXPECT_EQ(backend.calls(Kind::OneShot).size(), 1u);
}

TEST_F(AudioControllerTest, AnObjectWithoutASourceIsLoggedNotACrash) {
    engine.registerScene("Bare", 3, [](engine::Scene&) {
        engine::GameObject::create("Bare")->addComponent<AudioController>();
    });
    engine.loadSceneNow(3);
    backend.clear();  // the old scene's sources were released
    auto* bare = engine.findByPath("Bare")->getComponent<AudioController>();
    bare->PlaySound("Click", 1.f, 128);
    bare->PlayMusic("MenuMusic", 1.f);
    // One line for each call. Both switches are on and both clips exist, so the missing source is
    // what stops them, and nothing reaches the backend.
    EXPECT_EQ(log.size(), 2u);
    EXPECT_TRUE(backend.calls().empty());
}

}  // namespace
