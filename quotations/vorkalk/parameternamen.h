#pragma once
// Names of bound parameters that several pre-calculation statements share.
#include <QString>

namespace vorkalk {
inline const QString kArtikelNr = QStringLiteral("cArtikelNr");
}
