/*
 * Plays a wind schema as a chain of waits and transitions. StartRace picks the schema and sets the
 * first deadline; from then on Update alternates between waiting for a change point and blending
 * power and direction towards its targets. Each target is relative to the wind at the start of its
 * transition, so change points build on one another. Both phases share schemaIndex_, which moves
 * on when a transition ends and equals the number of change points once the schema is done.
 */
#include "race/WindManager.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "platform/engine/core/Game.h"
#include "platform/engine/io/Files.h"
#include "platform/engine/io/Log.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/media/Animator.h"
#include "race/RaceControlManager.h"
#include "race/RaceLink.h"
#include "shared/Globals.h"

namespace race {

namespace fs = std::filesystem;

float WindManager::normalizeAngle(float x) {
    return engine::Mathf::WrapAngle(x);
}

void WindManager::Awake() {
    currentWindDirection = startWindDirection;
    // Drawn once, here: StartRace sets the direction again but not the power, so the race starts
    // with this value unless something else writes it.
    if (!isControlled) currentWindPower = static_cast<float>(game().random().Range(10, 25));
}

void WindManager::Start() {
    if (auto* globals = shared::Globals::Instance(); globals && globals->currentRegatta) {
        // A ghost to replay, or a simultaneous match in which this player is not the challenged
        // one, marks the wind as controlled. The flag is only raised here, so a scene that already
        // set it keeps it.
        const bool replaysGhost = !globals->currentRegatta->challenged_path.empty();
        const bool remoteWind = RaceLinks::InSimoultaneousMatch() && !globals->isChallenged;
        if (replaysGhost || remoteWind) isControlled = true;
    }
    raceControl_ = game().FindObjectOfType<RaceControlManager>();
}

int WindManager::changePointCount() const {
    return loadedSchema ? static_cast<int>(loadedSchema->change_points.size()) : 0;
}

void WindManager::StartRace() {
    loadedSchema.reset();
    auto* globals = shared::Globals::Instance();
    if (globals && globals->logged) {
        const bool training = raceControl_ ? raceControl_->isTraining : globals->isTraining;
        if (training) {
            loadedSchema = globals->currentTraining.wind_schema;
        } else if (globals->currentRegatta) {
            loadedSchema = globals->currentRegatta->wind_schema;
        }
    } else {
        // Reached without globals or without a login. A logged-in player with neither training nor
        // regatta gets no schema instead.
        loadedSchema = LoadRandomSchema();
    }

    currentWindDirection = startWindDirection;
    const float now = game().clock().time();
    startTime_ = now;
    going_ = true;
    schemaIndex_ = 0;
    isTransitioning = false;
    if (changePointCount() == 0) {
        // Nothing to play: the race goes on in the start wind.
        engine::Debug::LogWarning(
            "No wind schema available: the wind holds its start values for the whole race.");
        return;
    }
    nextSchemaChangeTime_ =
        now + static_cast<float>(loadedSchema->change_points[0].params.interval);
}

void WindManager::Update() {
    const float now = game().clock().time();
    if (going_) currentTime_ = now - startTime_;

    if (isTransitioning) {
        const float span = transitionEndTime_ - transitionStartTime_;
        // A change of no duration is complete as soon as it is looked at.
        const float t =
            span > 0.0f ? engine::Mathf::Clamp01((now - transitionStartTime_) / span) : 1.0f;
        // Takes the shorter way round. From 350 to 10, d is -340, the floor step makes it 20 and
        // the blend passes through 360; from 10 to 350 it is 340 and ends as -20.
        float d = targetDirection_ - startDirection_;
        d -= 360.0f * std::floor(d / 360.0f);
        if (d > 180.0f) d -= 360.0f;
        if (!replayingWind) {
            currentWindPower = startIntensity_ + (targetIntensity_ - startIntensity_) * t;
            currentWindDirection = startDirection_ + d * t;
        }

        if (now >= transitionEndTime_) {
            if (!replayingWind) {
                currentWindPower = targetIntensity_;
                // The blend can end outside the normalised range, 350 + 20 = 370 for a target of
                // 10, so the target itself is written last.
                currentWindDirection = normalizeAngle(targetDirection_);
            }
            isTransitioning = false;
            if (mapAnimator) mapAnimator->Play("mapnormal");
            ++schemaIndex_;
            if (schemaIndex_ >= changePointCount()) {
                engine::Debug::Log("Fine dello schema vento.");
            } else {
                // The next interval runs from the end of this transition, not from its start: with
                // an interval of 30, a transition of 10 and another interval of 30, the changes
                // begin at about 30 and 70.
                nextSchemaChangeTime_ =
                    now +
                    static_cast<float>(loadedSchema->change_points[schemaIndex_].params.interval);
            }
        }
        return;
    }

    if (schemaIndex_ < changePointCount() && now >= nextSchemaChangeTime_) {
        const auto& params = loadedSchema->change_points[schemaIndex_].params;
        startIntensity_ = currentWindPower;
        startDirection_ = currentWindDirection;
        // With limits of 10 and 25, a power of 22 and a variation of 6 aim at 25, not 28, and the
        // next change starts from 25.
        targetIntensity_ = engine::Mathf::Clamp(currentWindPower + params.wind_intensity_variation,
                                                minWindIntensity, maxWindIntensity);
        targetDirection_ = normalizeAngle(currentWindDirection + params.wind_angle_variation);
        transitionStartTime_ = now;
        transitionEndTime_ = now + params.transition_time;
        isTransitioning = true;
        if (mapAnimator) mapAnimator->Play("mapblink");
    }
}

std::optional<shared::WindSchema> WindManager::LoadRandomSchema() {
    engine::Game& game = engine::Game::Current();
    const fs::path folder = game.files().persistentDataPath() / kSchemaFolder;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        engine::Debug::LogWarning("La cartella WindSchemas non esiste.");
        return std::nullopt;
    }
    std::vector<fs::path> files;
    // The error_code overloads report instead of throwing, and a listing that breaks off keeps the
    // files found so far. The extension match is case-sensitive.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().extension() == ".json" && it->is_regular_file(ec))
            files.push_back(it->path());
    }
    if (files.empty()) {
        engine::Debug::LogWarning("Nessun file JSON trovato nella cartella WindSchemas.");
        return std::nullopt;
    }
    // The listing order of a folder is not defined; sorting keeps a seeded game repeatable.
    std::sort(files.begin(), files.end());
    // Range must leave out its upper bound here, since files.size() is one past the last index.
    const fs::path& chosen =
        files[static_cast<std::size_t>(game.random().Range(0, static_cast<int>(files.size())))];

    auto fail = [&](const std::string& why) {
        engine::Debug::LogError("Errore durante il caricamento del file " + chosen.string() + ": " +
                                why);
        return std::nullopt;
    };
    auto text = engine::Files::ReadText(chosen);
    if (!text) return fail("the file cannot be read");
    auto schema = shared::ReadJson<shared::WindSchema>(*text);
    if (!schema) return fail(schema.error());
    engine::Debug::Log("Caricato schema: " + schema->schema_name);
    return std::move(schema).value();
}

}  // namespace race
