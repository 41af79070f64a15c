/*
 * Reads and rewrites the two 16-bit drawing offsets in HPG and GAO image headers. ReadHeaderOffset
 * reads them against a HeaderLayout and returns a status. The HPG and GAO readers wrap it and
 * report read errors to the user through a prompt. WriteHpgOffset copies the file with the four
 * offset bytes patched, then swaps the copy in and moves the old file to ".bak". When a later step
 * fails, it undoes the steps already done.
 */
#include "headers.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "files.h"
#include "imagekit_texts.h"
#include "output_target.h"
#include "regular_file.h"

namespace imagekit {

std::string ErrorText(int error) {
  // ERANGE, the status for a high byte of 0x80 or more, gets the library's overflow text instead
  // of the C library message.
  if (error == ERANGE) return text::kOverflowText;
  return std::strerror(error);
}

int ReadHeaderOffset(std::string_view path, const HeaderLayout& layout, int16_t* x, int16_t* y) {
  *x = 0;
  *y = 0;
  // Any path PathExists rejects, including a folder or a name starting with '.', gives kNoFile.
  if (!PathExists(path)) return kNoFile;
  if (!kit::IsRegularFile(std::string(path))) return EINVAL;  // a device or pipe is no image
  FILE* f = std::fopen(std::string(path).c_str(), "rb");
  if (!f) return errno ? errno : EIO;
  unsigned char head[64];
  // At most layout.size bytes are read. A short file is not an error: n is simply smaller, and the
  // checks below use only bytes below n.
  size_t n = std::fread(head, 1, layout.size, f);
  int err = std::ferror(f) ? EIO : 0;
  std::fclose(f);
  if (err) return err;

  bool bad_signature = false;
  for (size_t i = 0; i < layout.sig.size(); ++i) {
    size_t pos = layout.sig_pos + i;
    // Signature bytes past the end of a short file are not compared. So "H" alone passes as HPG,
    // and "GAO" alone passes as GAO because position 36 lies past its end.
    if (pos < n && head[pos] != static_cast<unsigned char>(layout.sig[i])) bad_signature = true;
  }
  int16_t* fields[2] = {x, y};
  size_t positions[2] = {layout.x_pos, layout.y_pos};
  // Each offset is little-endian. The low byte is added when present, then the high byte times 256
  // if it was read too. For bytes 0x34 and 0x02 at 38 and 39, x = 0x34 + 0x02 × 256 = 0x0234,
  // while a 39-byte file gives only 0x34.
  for (int k = 0; k < 2; ++k) {
    size_t pos = positions[k];
    if (pos < n) *fields[k] = static_cast<int16_t>(*fields[k] + head[pos]);
    if (pos + 1 < n) {
      // A high byte of 0x80 or more returns ERANGE at once, ahead of any signature result, and
      // leaves the fields already read in place.
      if (head[pos + 1] >= 0x80) return ERANGE;
      *fields[k] = static_cast<int16_t>(*fields[k] + head[pos + 1] * 256);
    }
  }
  // A mismatched signature still leaves x and y filled from the bytes that were read.
  return bad_signature ? kNotThisType : 0;
}

namespace {

int ReadWithMessage(std::string_view path, const HeaderLayout& layout, bool describe, int16_t* x, int16_t* y,
                    kit::Prompt& prompt) {
  int status = ReadHeaderOffset(path, layout, x, y);
  // Only positive statuses are error numbers. kNoFile and kNotThisType are negative and produce no
  // message.
  if (status > 0) {
    std::string message = text::kReadErrorText;
    if (describe) message += "\r\n" + ErrorText(status);
    prompt.Tell(message);
  }
  return status;
}

}  // namespace

int ReadHpgOffset(std::string_view path, int16_t* x, int16_t* y, kit::Prompt& prompt) {
  return ReadWithMessage(path, kHpgLayout, true, x, y, prompt);
}

int ReadGaoOffset(std::string_view path, int16_t* x, int16_t* y, kit::Prompt& prompt) {
  return ReadWithMessage(path, kGaoLayout, false, x, y, prompt);
}

namespace {

// Copies `from` to `to` with the HPG offset bytes replaced.
int CopyWithOffset(const std::string& from, const std::string& to, int x, int y) {
  FILE* in = std::fopen(from.c_str(), "rb");
  if (!in) return errno ? errno : EIO;
  FILE* out = std::fopen(to.c_str(), "wb");
  if (!out) {
    int e = errno ? errno : EIO;
    std::fclose(in);
    return e;
  }
  // x and y are already limited to 0..32767, so x % 256 and x / 256 are the low and high bytes.
  // For example, 300 gives 0x2C and 0x01.
  const unsigned char patch[4] = {static_cast<unsigned char>(x % 256), static_cast<unsigned char>(x / 256),
                                   static_cast<unsigned char>(y % 256), static_cast<unsigned char>(y / 256)};
  const size_t where[4] = {kHpgLayout.x_pos, kHpgLayout.x_pos + 1, kHpgLayout.y_pos, kHpgLayout.y_pos + 1};
  unsigned char buf[65536];
  size_t done = 0;
  int err = 0;
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, in)) > 0) {
    for (int k = 0; k < 4; ++k)
      if (where[k] >= done && where[k] < done + n) buf[where[k] - done] = patch[k];
    if (std::fwrite(buf, 1, n, out) != n) {
      err = errno ? errno : EIO;
      break;
    }
    done += n;
  }
  if (!err && std::ferror(in)) err = EIO;
  std::fclose(in);
  if (std::fclose(out) != 0 && !err) err = errno ? errno : EIO;
  return err;
}

}  // namespace

int WriteHpgOffset(std::string_view path, int x, int y) {
  // The range is checked first, so nothing is created for a bad offset.
  if (x < 0 || x > 32767 || y < 0 || y > 32767) return EINVAL;
  const std::string file(path);
  const std::string bak = file + ".bak";
  const kit::OutputTarget target = kit::InspectOutput(file);
  if (target.refusal) return static_cast<int>(target.refusal);
  unsigned long error = 0;
  const std::string tmp = kit::ClaimTempName(file, &error);
  if (tmp.empty()) return static_cast<int>(error);
  // errno is cleared so that the errno-or-EIO fallbacks in CopyWithOffset cannot pick up a value
  // left over from an earlier call.
  errno = 0;
  if (int err = CopyWithOffset(file, tmp, x, y)) {
    RemoveFile(tmp);
    return err;
  }
  // An earlier backup is moved aside until the new one is in place; a folder
  // or read-only file of that name stops the rewrite.
  std::string old_bak;
  const kit::OutputTarget earlier = kit::InspectOutput(bak);
  if (earlier.refusal) {
    RemoveFile(tmp);
    return static_cast<int>(earlier.refusal);
  }
  if (earlier.exists) {
    old_bak = kit::ClaimTempName(bak, &error);
    if (old_bak.empty() || !kit::ReplaceTarget(bak, old_bak, &error)) {
      if (!old_bak.empty()) RemoveFile(old_bak);
      RemoveFile(tmp);
      return static_cast<int>(error);
    }
  }
  // The old file becomes ".bak" first. If the copy then cannot take the file's name, the old file
  // is renamed back.
  int err = RenameFile(file, bak);
  if (!err && (err = RenameFile(tmp, file)) != 0) RenameFile(bak, file);
  if (err) {
    RemoveFile(tmp);
    // On failure the temporary copy is removed and the set-aside backup is put back under ".bak".
    if (!old_bak.empty()) kit::ReplaceTarget(old_bak, bak, &error);
    return err;
  }
  // The earlier backup is deleted only once the new file and the new backup are both in place.
  if (!old_bak.empty()) RemoveFile(old_bak);
  return 0;
}

}  // namespace imagekit
