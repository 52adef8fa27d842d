// The headers that nearly every file of the tree includes, compiled once per target (target_precompile_headers
// in cmake/Tarvos.cmake). Only headers of the standard library and of Qt: our own change too often. A target
// whose include path lacks a Qt module leaves that module's headers out.
#pragma once

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>

#if __has_include(<QWidget>)
#include <QColor>
#include <QEvent>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QWidget>
#endif

#if __has_include(<gtest/gtest.h>) && defined(GTEST_HAS_PTHREAD)
#include <gtest/gtest.h>
#endif
