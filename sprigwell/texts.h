// The browser's own texts (CP932). "%s" marks where a name goes.
#pragma once

#include <string>
#include <string_view>

namespace sprigwell::texts {

// "Sprigwell : エラー"
inline constexpr char kErrorTitle[] = "Sprigwell : \x83G\x83\x89\x81[";
// "Sprigwell : 確認"
inline constexpr char kConfirmTitle[] = "Sprigwell : \x8Am\x94" "F";
// "プロジェクト「%s」を削除します"
inline constexpr char kDeleteProject[] =
    "\x83v\x83\x8D\x83W\x83" "F\x83N\x83g\x81u%s\x81v\x82\xF0\x8D\xED\x8F\x9C\x82\xB5\x82\xDC\x82\xB7";
// "フォルダ「%s」を削除します"
inline constexpr char kDeleteFolder[] = "\x83t\x83H\x83\x8B\x83_\x81u%s\x81v\x82\xF0\x8D\xED\x8F\x9C\x82\xB5\x82\xDC\x82\xB7";
// "ファイル「%s」を削除します"
inline constexpr char kDeleteFile[] = "\x83t\x83@\x83" "C\x83\x8B\x81u%s\x81v\x82\xF0\x8D\xED\x8F\x9C\x82\xB5\x82\xDC\x82\xB7";
// "フォルダの新規作成", "新しいフォルダの名前(&N)"
inline constexpr char kNewFolderCaption[] = "\x83t\x83H\x83\x8B\x83_\x82\xCC\x90V\x8BK\x8D\xEC\x90\xAC";
inline constexpr char kNewFolderLabel[] = "\x90V\x82\xB5\x82\xA2\x83t\x83H\x83\x8B\x83_\x82\xCC\x96\xBC\x91O(&N)";
// "プロジェクトのプロパティ", "プロジェクトの名前"
inline constexpr char kProjectCaption[] =
    "\x83v\x83\x8D\x83W\x83" "F\x83N\x83g\x82\xCC\x83v\x83\x8D\x83p\x83" "e\x83" "B";
inline constexpr char kProjectLabel[] = "\x83v\x83\x8D\x83W\x83" "F\x83N\x83g\x82\xCC\x96\xBC\x91O";
// "フォルダのプロパティ", "フォルダの名前"
inline constexpr char kFolderCaption[] = "\x83t\x83H\x83\x8B\x83_\x82\xCC\x83v\x83\x8D\x83p\x83" "e\x83" "B";
inline constexpr char kFolderLabel[] = "\x83t\x83H\x83\x8B\x83_\x82\xCC\x96\xBC\x91O";
// "エディッタの起動に失敗しました。\n%s"
inline constexpr char kEditorFailed[] =
    "\x83G\x83" "f\x83" "B\x83" "b\x83^\x82\xCC\x8BN\x93\xAE\x82\xC9\x8E\xB8\x94s\x82\xB5\x82\xDC\x82\xB5\x82\xBD\x81"
    "B\n%s";
// "エディッタのコマンドラインが長すぎます(1015バイトまで)。\n%s"
inline constexpr char kEditorLineTooLong[] =
    "\x83G\x83" "f\x83" "B\x83" "b\x83^\x82\xCC\x83R\x83}\x83\x93\x83h\x83\x89\x83" "C\x83\x93\x82\xAA\x92\xB7\x82\xB7"
    "\x82\xAC\x82\xDC\x82\xB7(1015\x83o\x83" "C\x83g\x82\xDC\x82\xC5)\x81" "B\n%s";
inline constexpr char kNotFound[] = "not found...";
inline constexpr char kTooMany[] = "too many found...";

}  // namespace sprigwell::texts

namespace sprigwell {

// A text with its "%s" replaced by `name` (a name may itself hold "%").
inline std::string Fill(std::string_view text, std::string_view name) {
  const std::size_t at = text.find("%s");
  if (at == std::string_view::npos) return std::string(text);
  return std::string(text.substr(0, at)) + std::string(name) + std::string(text.substr(at + 2));
}

}  // namespace sprigwell
