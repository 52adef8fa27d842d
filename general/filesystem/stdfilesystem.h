// The standard file system: a directory tree below a root directory given as its parameter, with a current
// directory held as text relative to that root. Identifiers are paths relative to the root.
//
// Path normalisation: split at every backslash, drop empty pieces, join with one backslash; an empty result is
// a single backslash (the root). The relative part of a full path is checked before use: a piece that ends in a
// dot or a blank ("." and ".." among them), or that holds "/", ":" or a control character, is refused with
// EFileSysError (requireInsideRoot).
#pragma once

#include "general/filesystem/winfilesystem.h"

// Normalises a Windows-form path: "\a\\b\" gives "a\b", "" gives "\".
QString normalizePath(const QString &path);

class TStdFileSystem : public TWinFileSystem
{
public:
    // `root` is kept as given. A root that is not empty and does not exist is message 1000 of group "STDFS"
    // (the root as the message's file), raised as EQORException.
    explicit TStdFileSystem(const QString &root);

    const QString &root() const { return m_root; }

    TFileIDPtr GetRootID() override;
    TFileIDPtr GetCurrentID() override;
    void SetCurrentID(const TFileID *id) override;
    QString GetCurrentDir() override;
    void SetCurrentDir(const QString &path) override;

    QString GetPath(const TFileID *id, IdAnchor anchor) override;
    // Never none.
    TFileIDPtr GetFileID(const QString &path, IdAnchor anchor) override;
    // Equal paths without regard to case; the anchor is not used.
    bool SameID(const TFileID *a, const TFileID *b, IdAnchor anchor) override;
    TFileIDPtr SplitFirstID(TFileID *id) override;
    TFileIDPtr SplitParentID(TFileID *id) override;
    QString SplitFirst(QString &path) override;
    QString SplitLast(QString &path) override;
    TFileIDPtr ChangeDirID(const TFileID *id) override;
    // The current directory becomes the normalised current directory followed directly (no separator) by
    // `path`: a path to descend into begins with a backslash. Returns the new current directory.
    QString ChangeDir(const QString &path) override;

    // Not supported: no stream.
    std::unique_ptr<QIODevice> OpenByID(const TFileID *id, TFileMode mode, IdAnchor anchor, quint8 extra) override;
    TFileInfo GetFileInfoByID(const TFileID *id, DiskAnchor anchor) override;
    // The plain files of the current directory (no directories, hidden or system files).
    void Enumerate(const TEnumerateCallback &callback) override;

    // Root, a backslash, [the current directory and a backslash,] the path, normalised.
    QString GetFullPath(const QString &path, DiskAnchor anchor) override;

private:
    QString m_root;
    QString m_current;
};

// An identifier of the standard file system: a path relative to the root (empty for the root).
class TStdFileID : public TFileID
{
public:
    TStdFileID(TVirtualFileSystem *fileSystem, const QString &path);

    const QString &path() const { return m_path; }
    void setPath(const QString &path) { m_path = path; }

    // Copies the path of another standard identifier; ignores other sources.
    void Assign(const TFileID &source) override;
    TFileIDPtr Clone() const override;

private:
    QString m_path;
};

// Start of the standard file system's unit: from now on the ZIP reader asks its questions (the next disk of a
// spanned archive) in the message service's dialog, with the colour of a note and the buttons its flags ask
// for (OK and Abbrechen for a disk prompt).
void StdFileSysInitialize();
