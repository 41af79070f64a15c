#include "outside.h"

#include "files.h"
#include "paths.h"

namespace imagekit {

namespace {

// "lumet.spiを発見できませんでした。"
constexpr char kPluginMissing[] =
    "lumet.spi\x82\xF0\x94\xAD\x8C\xA9\x82\xC5\x82\xAB\x82\xDC\x82\xB9\x82\xF1\x82\xC5\x82\xB5\x82\xBD\x81" "B";
// "このバージョンの『lumet.spi』は使用できません。"
constexpr char kPluginOld[] =
    "\x82\xB1\x82\xCC\x83o\x81[\x83W\x83\x87\x83\x93\x82\xCC\x81wlumet.spi\x81x\x82\xCD\x8Eg\x97p\x82\xC5\x82\xAB"
    "\x82\xDC\x82\xB9\x82\xF1\x81" "B";
// "最新のlumet.spiを"
constexpr char kPluginNewest[] = "\x8D\xC5\x90V\x82\xCClumet.spi\x82\xF0";
// "このバージョンの『Gildcast.exe』は使用できません。"
constexpr char kConverterOld[] =
    "\x82\xB1\x82\xCC\x83o\x81[\x83W\x83\x87\x83\x93\x82\xCC\x81wGildcast.exe\x81x\x82\xCD\x8Eg\x97p\x82\xC5\x82"
    "\xAB\x82\xDC\x82\xB9\x82\xF1\x81" "B";
// "最新のGildcast.exeを"
constexpr char kConverterNewest[] = "\x8D\xC5\x90V\x82\xCCGildcast.exe\x82\xF0";
// "『Gildcast.exe』が見つかりません。"
constexpr char kConverterMissing[] =
    "\x81wGildcast.exe\x81x\x82\xAA\x8C\xA9\x82\xC2\x82\xA9\x82\xE8\x82\xDC\x82\xB9\x82\xF1\x81" "B";
// "Gildcast.exeを"
constexpr char kConverterPut[] = "Gildcast.exe\x82\xF0";
// "と同じディレクトリに"
constexpr char kSameFolder[] = "\x82\xC6\x93\xAF\x82\xB6\x83" "f\x83" "B\x83\x8C\x83N\x83g\x83\x8A\x82\xC9";
// "配置してください。"
constexpr char kPlaceIt[] = "\x94z\x92u\x82\xB5\x82\xC4\x82\xAD\x82\xBE\x82\xB3\x82\xA2\x81" "B";

constexpr int kPluginDate = 20010426;
constexpr int kConverterDate = 20010611;
constexpr int kBadConverterDate = 20010627;

}  // namespace

int EnsurePlugin(std::string_view program_folder, std::string_view product_root) {
  const std::string local = JoinPath(program_folder, kPluginName);
  const std::string product = product_root.empty() ? std::string() : JoinPath(product_root, kPluginName);
  if (PathExists(local)) {
    int64_t ours = 0, theirs = 0;
    if (!product.empty() && PathExists(product) && FileWriteTime(product, &theirs) && FileWriteTime(local, &ours) &&
        theirs > ours)
      CopyFileOver(product, local);  // a failed refresh leaves our copy in use
    return 0;
  }
  if (product_root.empty()) return -9;
  if (PathExists(product) && CopyFileOver(product, local) == 0) return 0;
  return -1;
}

bool CheckOutsideFiles(std::string_view program_folder, std::string_view product_root,
                       std::string_view program_name, kit::Prompt& prompt,
                       const std::function<void()>& before_message) {
  auto fail = [&](const std::string& text) {
    if (before_message) before_message();
    prompt.Tell(text);
    return false;
  };
  const std::string name(program_name);
  if (EnsurePlugin(program_folder, product_root) != 0) return fail(kPluginMissing);
  if (FileDateNumber(JoinPath(program_folder, kPluginName)) < kPluginDate)
    return fail(std::string(kPluginOld) + "\r" + kPluginNewest + name + kSameFolder + "\r" + kPlaceIt);
  const std::string converter = JoinPath(program_folder, kConverterName);
  if (!PathExists(converter))
    return fail(std::string(kConverterMissing) + "\r" + kConverterPut + name + kSameFolder + "\r" + kPlaceIt);
  int date = FileDateNumber(converter);
  if (date < kConverterDate || date == kBadConverterDate)
    return fail(std::string(kConverterOld) + "\r" + kConverterNewest + name + kSameFolder + "\r" + kPlaceIt);
  return true;
}

std::string ConverterCommand(std::string_view source, std::string_view out_dir, int x, int y, int opaque,
                             std::string_view alpha_name) {
  std::string command = std::string(kConverterName) + " " + ToUpper(source);
  if (!alpha_name.empty())
    command += " -a" + ToUpper(alpha_name) + " -o";
  else
    command += opaque == 0 ? " -lb -o" : " -o";
  return command + ToUpper(out_dir) + " " + Trimmed(x) + " " + Trimmed(y);
}

int RunConverter(std::string_view source, std::string_view out_dir, int x, int y, int opaque, ProcessRunner& runner) {
  std::string alpha = ToUpper(BaseNameOf(source) + "_alphadata.bmp");
  bool has_alpha = PathExists(alpha);
  return runner.RunAndWait(ConverterCommand(source, out_dir, x, y, opaque, has_alpha ? alpha : ""));
}

std::string InternetShortcutText(std::string_view address) {
  return "[InternetShortcut]\r\nURL=" + std::string(address) + "\r\nModified = C0EBFB793596C001AB\r\n";
}

}  // namespace imagekit
