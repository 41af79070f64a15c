// Loading and saving the whole browser state in the settings store.
//
// A save never leaves the previous settings half-overwritten: the new tree is
// written under a staging key beside the settings key and marked complete; only
// then is the old key deleted and the staging key copied in its place and
// removed. A load first finishes a save that was cut after its staging key was
// complete, and drops a staging key that was not. A staging key loses its mark
// before it is deleted, so a delete cut half-way never looks complete.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "store.h"
#include "tree.h"

namespace sprigwell {

struct TWindowPlacement {
  std::optional<std::int32_t> x, y;
  std::optional<std::uint32_t> width, height;
};

struct TSettings {
  std::string bk_image;
  std::string find;
  TWindowPlacement window;
};

// The settings key below HKEY_CURRENT_USER, and the store's base above it.
inline constexpr char kSettingsBase[] = "Software\\Quenby\\Lumet";
inline constexpr char kSettingsKey[] = "sprigwell";

// Reads the settings and builds the projects into an empty tree (scanning their
// files); with no project a new one is made. Selects the first root node.
void LoadAll(TSettingsStore& store, TTree& tree, TSettings& settings, const std::string& key = kSettingsKey);

// Rewrites the whole key. False when the key could not be made whole: the
// previous settings then stay, or the new ones are finished by the next load. A
// complete save left by an earlier failure is finished before a new one starts.
bool SaveAll(TSettingsStore& store, const TTree& tree, const TSettings& settings, const std::string& key = kSettingsKey);

// Staging key of a save in progress, and its completion mark.
std::string StagingKey(const std::string& key);
inline constexpr char kCompleteMark[] = "SaveComplete";

}  // namespace sprigwell
