#pragma once
// The change notice of a task (AUFGABEN), told by the tasks module after its
// commits; the task list, the document windows' task pages and the main
// window's counts reload on it.
#include <QString>

namespace aenderung {

struct Aufgabe {
    static inline const QString Satzart = QStringLiteral("AUFGABEN");
    int Nummer = 0;
    QString Schluessel() const { return QString::number(Nummer); }
    static Aufgabe Aus(const QString& s) { return {s.toInt()}; }
    bool operator==(const Aufgabe&) const = default;
};

} // namespace aenderung
