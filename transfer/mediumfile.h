// Opening the volume file of a medium.
#pragma once

#include <QIODevice>
#include <QString>

#include <memory>

// Opens the Windows-form `fileName`: for reading (mode 0) when it is a regular file, opened so that nothing
// blocks it; otherwise (any other mode) as a new file in its folder, which takes the name only when
// closeMediumFile() says the volume is whole. None when that fails or the name is empty.
std::unique_ptr<QIODevice> openMediumFile(const QString &fileName, quint8 mode);
// Closes a volume file of openMediumFile(): one being created takes its name now, in the place of a file that
// has it, when `whole`, and is removed otherwise. False when a volume being created did not take its name.
bool closeMediumFile(std::unique_ptr<QIODevice> stream, bool whole);
