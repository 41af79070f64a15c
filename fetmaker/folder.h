// Folder listing for the index walk, in the order the file system returns entries.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace fetmaker {

using FolderIdentity = std::pair<std::uint64_t, std::uint64_t>;

struct Entry {
  std::string name;  // without folder
  bool is_folder = false;
  std::uint64_t size = 0;
  // Last-write time in UTC.
  int year = 0, month = 0, day = 0, hour = 0, minute = 0;
  // Identity of a folder where the platform gives one cheaply (device, inode),
  // so that a folder reached again through a link is not walked forever.
  std::optional<FolderIdentity> id;
};

// Calls `each` for every entry of `folder` ("." and ".." included, as the system
// gives them). False when the folder cannot be listed.
bool ListFolder(const std::string& folder, const std::function<void(const Entry&)>& each);

// The identity of a folder itself, where the platform has one.
std::optional<FolderIdentity> IdentityOf(const std::string& folder);

// The folders being walked, so that a folder reached again through a link back
// up the tree is not walked again.
class WalkTrail {
 public:
  explicit WalkTrail(const std::string& top) {
    if (auto id = IdentityOf(top)) ancestors_.push_back(*id);
  }
  // False for a folder already being walked; else it is entered.
  bool Enter(const std::optional<FolderIdentity>& id) {
    if (!id) return true;
    for (const FolderIdentity& a : ancestors_)
      if (a == *id) return false;
    ancestors_.push_back(*id);
    return true;
  }
  void Leave(const std::optional<FolderIdentity>& id) {
    if (id) ancestors_.pop_back();
  }

 private:
  std::vector<FolderIdentity> ancestors_;
};

// folder + separator + name.
std::string JoinPath(const std::string& folder, const std::string& name);

}  // namespace fetmaker
