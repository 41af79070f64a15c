// Generated from texts.txt by gen_texts.py: CP932 bytes. Edit the texts file.
#pragma once

namespace demo::text {

inline constexpr char kPlain[] = "abc";  /* abc */
inline constexpr char kJapanese[] = "\221\316\217\333\203t\203@\203C\203\213\202\252";  /* 対象ファイルが */
inline constexpr char kKana[] = "\266\336\277\336\263";  /* ｶﾞｿﾞｳ */
inline constexpr char kEscapes[] = "a\015\012b\011\042q\042 \134 \201";  /* a\r\nb\t\"q\" \\ \x81 */
inline constexpr char kJoined[] = "one two";  /* one two */
inline constexpr char kTrail[] = "\225\134";  /* 表 */

}  // namespace demo::text
