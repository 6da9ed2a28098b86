#pragma once
// Small shared pieces of the order service's sources.
#include <QString>

namespace auftragdaten {

// the line break of the system's messages
inline const QString kCrLf = QStringLiteral("\r\n");

} // namespace auftragdaten
