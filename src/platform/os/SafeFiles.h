#pragma once

#include <QString>

namespace os {

// Files that hold personal data on a shared computer: readable by their owner only, and on disk before they are
// trusted. Modes are set only on what these functions create; folders and files found in place keep theirs.
class SafeFiles {
public:
    // Creates the folder and every missing folder above it with mode 0700. True when it is a folder afterwards.
    static bool makePrivateDir(const QString& path);
    // Sets mode 0600 on a file this program has just created.
    static bool makePrivateFile(const QString& path);
    // Creates an empty file with mode 0600; false when something is already there under that name.
    static bool createPrivateFile(const QString& path);

    static bool syncFile(const QString& path);   // its contents are on disk when this returns true
    static bool syncFolder(const QString& path); // so is the list of its entries (a rename into it)
    // Renames `from` to `to` in one step, replacing a file of that name; `to` never appears half written.
    static bool replace(const QString& from, const QString& to);
    // Swaps two files or folders of one file system in one step: each name shows either its old or its new contents,
    // never a mix and never nothing. False (and nothing changed) when the system cannot.
    static bool exchange(const QString& a, const QString& b);
};

} // namespace os
