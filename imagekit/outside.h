// The outside components of the image programs: the picture plug-in "lumet.spi"
// kept beside the program, the converter GILDCAST.EXE and its command lines, and
// the start-up checks of both.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "process.h"
#include "prompt.h"

namespace imagekit {

inline constexpr char kPluginName[] = "lumet.spi";
inline constexpr char kConverterName[] = "GILDCAST.EXE";

// Makes sure program_folder holds a usable "lumet.spi", copying the product's
// copy (product_root + "\lumet.spi") when ours is missing or older.
// 0 = a copy is there; -9 = none and no product root; -1 = none to be found.
int EnsurePlugin(std::string_view program_folder, std::string_view product_root);

// The start-up checks: the plug-in (EnsurePlugin, then its date at least
// 20010426) and the converter (present, dated at least 20010611 and not
// 20010627). On a failure calls `before_message` (to release the presence
// mutex), tells the message, whose text names `program_name`
// ("SPOTSMITH.EXE", "recaster.EXE"), and returns false: the program must end.
bool CheckOutsideFiles(std::string_view program_folder, std::string_view product_root,
                       std::string_view program_name, kit::Prompt& prompt,
                       const std::function<void()>& before_message = {});

// The converter command line; the names in it are upper-cased. alpha_name is the bare name
// of the alpha picture when it exists, else empty; opaque 0 asks for " -lb".
std::string ConverterCommand(std::string_view source, std::string_view out_dir, int x, int y, int opaque,
                             std::string_view alpha_name);

// Builds the command (the alpha picture BASE_ALPHADATA.BMP is looked for in the
// working folder) and runs it; returns the runner's status (0 or -9).
// out_dir is the short form of the source's folder, ending in "\".
int RunConverter(std::string_view source, std::string_view out_dir, int x, int y, int opaque, ProcessRunner& runner);

// The text of the web-page shortcut file "VENDOR.URL" (CR LF lines).
std::string InternetShortcutText(std::string_view address);
// The maker's page that the logo opens.
inline constexpr char kMakerAddress[] = "https://quenby.example/lumet/";

}  // namespace imagekit
