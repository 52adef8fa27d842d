// Opening the volume file of a medium.
#pragma once

#include <QIODevice>
#include <QString>

#include <memory>

// Opens the Windows-form `fileName` for reading (mode 0) or creates it (any other mode); none when that
// fails or the name is empty.
std::unique_ptr<QIODevice> openMediumFile(const QString &fileName, quint8 mode);
