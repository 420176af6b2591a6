#include "corvane/qt/picture_files.h"

#include <list>
#include <string>
#include <utility>

#include "corvane/qt/picture_file.h"

namespace corvane {

struct PictureFileEntry {
    std::string path;
    PictureFileState state;
    QSize size;
    QImage image;  // null until decoded
};

namespace {

std::uint64_t Decodes = 0;

// The entries met lately, the latest first. An entry whose file changed is
// replaced; entries beyond the kept pixels lose their pixels, and entries
// beyond a count are forgotten.
class PictureFileList {
public:
    std::shared_ptr<PictureFileEntry> find(std::string_view path, const PictureFileState& state) {
        for (auto at = entries_.begin(); at != entries_.end(); ++at) {
            if ((*at)->path != path) continue;
            if (!((*at)->state == state)) {
                entries_.erase(at);
                return nullptr;
            }
            entries_.splice(entries_.begin(), entries_, at);
            return entries_.front();
        }
        return nullptr;
    }
    void add(std::shared_ptr<PictureFileEntry> entry) {
        entries_.push_front(std::move(entry));
        if (entries_.size() > MostEntries) entries_.pop_back();
    }
    // Pixels stay with the latest entries, as many as the next paint may keep.
    void trim() {
        std::int64_t kept = 0;
        for (const std::shared_ptr<PictureFileEntry>& entry : entries_) {
            const std::int64_t pixels = std::int64_t{entry->image.width()} * entry->image.height();
            if (kept + pixels > KeptPicturePixels) {
                entry->image = QImage();
                continue;
            }
            kept += pixels;
        }
    }

private:
    static constexpr std::size_t MostEntries = 256;
    std::list<std::shared_ptr<PictureFileEntry>> entries_;
};

PictureFileList& Files() {
    static PictureFileList files;
    return files;
}

// Decodes the entry's file, when the budget allows.
void Decode(PictureFileEntry& entry, PictureDecodeBudget& budget) {
    if (!budget.take(std::int64_t{entry.size.width()} * entry.size.height())) return;
    ++Decodes;
    // A file gone since it was opened draws as missing; one changed since
    // draws as it is now, into the place laid out for it.
    entry.image = LoadPictureFile(entry.path);
}

}  // namespace

PictureDecodeBudget::~PictureDecodeBudget() {
    Files().trim();
}

bool PictureDecodeBudget::take(std::int64_t pixels) {
    if (pixels > pixelsLeft_) {
        pixelsLeft_ = 0;
        return false;
    }
    pixelsLeft_ -= pixels;
    return true;
}

FilePicture::FilePicture(std::string name, std::shared_ptr<PictureFileEntry> entry)
    : Picture(std::move(name)), entry_(std::move(entry)) {}

int FilePicture::width() const {
    return entry_->size.width();
}

int FilePicture::height() const {
    return entry_->size.height();
}

const QImage* FilePicture::pixels(PictureDecodeBudget& budget) const {
    if (entry_->image.isNull()) Decode(*entry_, budget);
    return entry_->image.isNull() ? nullptr : &entry_->image;
}

std::shared_ptr<const FilePicture> OpenPictureFile(std::string_view path, PictureDecodeBudget& budget) {
    const std::optional<PictureFileState> state = StatPictureFile(path);
    if (!state) return nullptr;
    std::shared_ptr<PictureFileEntry> entry = Files().find(path, *state);
    if (!entry) {
        entry = std::make_shared<PictureFileEntry>();
        entry->path = std::string(path);
        entry->state = *state;
        if (const std::optional<QSize> declared = ReadPictureFileSize(path)) {
            entry->size = *declared;
        } else {
            // Its size is known only once it is decoded: within the budget
            // while some is left, the last such picture perhaps beyond it.
            if (budget.spent()) return nullptr;
            ++Decodes;
            entry->image = LoadPictureFile(path);
            if (entry->image.isNull()) return nullptr;
            entry->size = entry->image.size();
            budget.take(std::int64_t{entry->size.width()} * entry->size.height());
        }
        Files().add(entry);
    }
    return std::make_shared<FilePicture>("file://" + std::string(path), std::move(entry));
}

std::uint64_t PictureFileDecodes() {
    return Decodes;
}

}  // namespace corvane
