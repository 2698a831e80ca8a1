#pragma once
// The text of a model file as the viewer opens it: a plain file, the first member of an ".ifczip" archive, or
// a member of any zip archive named as "archive|member" (the viewer's ".qzn" archives are such archives). It is
// read in pieces, so that a large model is never held whole.
#include <cstddef>
#include <cstdio>
#include <string>

class ModelSource {
public:
    ModelSource() = default;
    ~ModelSource();
    ModelSource(const ModelSource&) = delete;
    ModelSource& operator=(const ModelSource&) = delete;

    // True when the file or member is open; false with the reason in error.
    bool open(const std::u16string& path, std::string& error);
    // Puts up to size bytes of the text into buffer and says how many; 0 at the end, or when reading failed.
    std::size_t read(char* buffer, std::size_t size);
    // Why reading failed (a damaged archive shows only once its member is read to the end); empty while it did not.
    const std::string& error() const { return error_; }

private:
    bool openZipMember(const std::u16string& archive, const std::string& member, std::string& error);
    void close();

    std::FILE* file_ = nullptr;
    void* zip_ = nullptr;
    bool memberOpen_ = false;
    std::string name_;
    std::string error_;
};
