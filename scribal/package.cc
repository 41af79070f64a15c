#include "package.h"

#include <zlib.h>

#include "console.h"
#include "errors.h"
#include "md5.h"
#include "path.h"

namespace scribal {
namespace {

constexpr char kSignature[] = "Uniform Corl File Format 1.00";
constexpr std::uint32_t kUnitTag = 0x42454444;  // "DDEB"
constexpr std::uint32_t kEndTag = 0x00444E45;   // "END\0"

void PutU32(std::string* out, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) (*out)[at + static_cast<std::size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

std::string_view NameOf(const CompiledUnit& unit) {
  const std::size_t nul = unit.find('\0');
  return std::string_view(unit).substr(0, nul == std::string::npos ? unit.size() : nul);
}

// Whether the name lies in the base folder; "\" and "/" match each other.
bool StartsAfter(std::string_view name, std::string_view base) {
  if (name.size() < base.size() || StoredForm(name.substr(0, base.size())) != StoredForm(base)) return false;
  if (base.empty() || base.size() == name.size()) return true;
  return SeparatorAt(base, base.size() - 1) || SeparatorAt(name, base.size());
}

}  // namespace

std::string Compress(std::string_view bytes) {
  z_stream z{};
  if (deflateInit(&z, Z_DEFAULT_COMPRESSION) != Z_OK) return {};
  std::string out(deflateBound(&z, static_cast<uLong>(bytes.size())), '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  z.avail_in = static_cast<uInt>(bytes.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  int r;
  while ((r = deflate(&z, Z_FINISH)) == Z_OK) {
    // More room, should the bound ever fall short.
    const std::size_t done = z.total_out;
    out.resize(out.size() + 1024);
    z.next_out = reinterpret_cast<Bytef*>(out.data() + done);
    z.avail_out = static_cast<uInt>(out.size() - done);
  }
  out.resize(r == Z_STREAM_END ? z.total_out : 0);
  deflateEnd(&z);
  return out;
}

std::string PackageHeader(std::uint64_t file_size) {
  std::string h(kHeaderSize, '\0');
  h.replace(0, sizeof kSignature - 1, kSignature);
  PutU32(&h, 32, file_size > 35 ? static_cast<std::uint32_t>(file_size - kHeaderSize) : 0);
  return h;
}

std::string UnitChunk(std::string_view unit, std::uint32_t index) {
  const std::string data = Compress(unit);
  std::string chunk(kUnitHeadSize, '\0');
  PutU32(&chunk, 0, kUnitTag);
  PutU32(&chunk, 4, ~kUnitTag);
  PutU32(&chunk, 8, static_cast<std::uint32_t>(32 + data.size()));
  PutU32(&chunk, 12, static_cast<std::uint32_t>(data.size()));
  if (!data.empty()) {
    const kit::Md5::Digest digest = kit::Md5::Of(data);
    chunk.replace(20, digest.size(), reinterpret_cast<const char*>(digest.data()), digest.size());
  }
  PutU32(&chunk, 36, static_cast<std::uint32_t>(unit.size()));
  PutU32(&chunk, 40, index);
  return chunk + data;
}

std::string EndChunk() {
  std::string chunk(kEndChunkSize, '\0');
  PutU32(&chunk, 0, kEndTag);
  PutU32(&chunk, 4, ~kEndTag);
  return chunk;
}

std::string BaseDirectory(const std::vector<CompiledUnit>& units) {
  if (units.empty()) return {};
  const std::string_view name = NameOf(units[0]);
  const std::size_t sep = LastSeparator(name);
  if (units.size() == 1) {
    if (sep != std::string_view::npos) return std::string(name.substr(0, sep + 1));
    const std::size_t root = RootLength(name);  // "C:a.dde"
    return std::string(name.substr(0, root));
  }
  if (sep == std::string_view::npos) return std::string(name.substr(0, RootLength(name)));
  return std::string(name.substr(0, sep));
}

CompiledUnit StoredUnit(const CompiledUnit& unit, const std::string& base) {
  std::string_view name = NameOf(unit);
  const std::string_view rest = std::string_view(unit).substr(name.size());
  if (StartsAfter(name, base)) {
    name.remove_prefix(base.size());
    if (!name.empty() && IsSeparator(name[0])) name.remove_prefix(1);
  }
  CompiledUnit stored = StoredForm(name);
  stored.append(rest);
  return stored;
}

void WritePackage(const std::vector<CompiledUnit>& units, Output& out, const std::string& out_path) {
  auto write = [&](const std::string& bytes) {
    if (!out.Write(bytes.data(), bytes.size())) {
      throw TVask::TFileErrorNumber(out_path, 301, out.error());
    }
  };
  const std::string base = BaseDirectory(units);
  std::uint64_t size = kHeaderSize;
  write(PackageHeader(0));
  for (std::size_t i = 0; i < units.size(); ++i) {
    const CompiledUnit stored = StoredUnit(units[i], base);
    // The length fields are 32 bits wide.
    if (stored.size() > 0xFFFFFFFFu) throw TVask::TFileErrorNumber(out_path, 301, TooLargeError());
    kit::Err("Write : " + std::string(NameOf(stored)) + "\n");
    const std::string chunk = UnitChunk(stored, static_cast<std::uint32_t>(i));
    write(chunk);
    size += chunk.size();
  }
  write(EndChunk());
  size += kEndChunkSize;
  if (size - kHeaderSize > 0xFFFFFFFFu) throw TVask::TFileErrorNumber(out_path, 301, TooLargeError());
  if (!out.Rewind()) throw TVask::TFileErrorNumber(out_path, 301, out.error());
  write(PackageHeader(size));
}

}  // namespace scribal
