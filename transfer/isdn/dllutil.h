// Finding a platform library that the program loads at run time.
#pragma once

#include <QString>
#include <QStringList>

// The Linux path of the library `FileName` (a Windows name such as "CAPI2032.DLL", mapped by the library-name
// rule to "libcapi2032.so"), or empty. A name with a directory part is that file when it exists. Otherwise the
// first of these folders that holds the file gives the result: the program's folder, the current folder, the
// system's library folders (libraryFolders()).
QString FindDll(const QString &FileName);

// The system's library folders searched after the program's and the current folder.
QStringList libraryFolders();
