#pragma once
// A new zip archive being written, with one deflated member named after the output's base name plus ".ifc".
#include <cstdint>
#include <string>

#include "ifc/core/OutpoutStream.h"

namespace FileStream {

class OutputZipFileStream final : public OutpoutStream {
public:
    // Without Zip64 neither the member nor its compressed form may reach 4 GiB; this leaves room for the
    // few bytes per block by which deflate can grow incompressible data.
    static constexpr std::uint64_t kLargestMember = 0xFFFFFFFFull - 0x1000000ull;

    // Creates (replaces) the archive and opens its member; reports and stays closed on failure. The buffer
    // holds 10 MiB. `largestMember` caps the member's size; a write past it fails instead of producing an
    // archive that no reader could open.
    OutputZipFileStream(const std::u16string& path, IFC::ErrorCallback errorCallback,
                        std::uint64_t largestMember = kLargestMember);
    // The same with the member named explicitly (UTF-8): for an archive written under a temporary name whose
    // member must carry the final output's name.
    OutputZipFileStream(const std::u16string& path, const std::string& memberName, IFC::ErrorCallback errorCallback,
                        std::uint64_t largestMember = kLargestMember);
    ~OutputZipFileStream() override;

    void writeRaw(const void* bytes, std::uint64_t n) override;
    bool close() override;
    bool atEnd() override { return !open_; }

private:
    std::u16string writeBlock(const unsigned char* bytes, std::uint64_t n, bool closing) override;
    void discard() override;

    void* archive_ = nullptr;
    std::u16string path_;
    std::uint64_t memberSize_ = 0;
    std::uint64_t largestMember_;
};

}  // namespace FileStream
