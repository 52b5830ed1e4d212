#pragma once

#include <QString>

namespace members {

// Members' photographs live in the installation's photograph folder, not wherever the secretary picked them (a
// pen drive, a downloads folder), so they travel with the backup. Each picture is a copy named after the member and
// its contents: replacing a photograph never changes the file an unsaved or cancelled edit still points at.
class PhotoStore {
public:
    // Copies `picture` in and returns the copy's full path; empty when it cannot, with the reason in `error`.
    // `registro` is the member's number, or 0 for a member not saved yet.
    static QString store(const QString& picture, qint64 registro, QString* error = nullptr);
};

} // namespace members
