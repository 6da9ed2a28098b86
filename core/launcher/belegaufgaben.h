#pragma once
// The tasks and appointments of one document as the document windows list
// them on their tasks page: AUFGABEN rows whose subject kind names the kind
// of document (1 customer order, 2 quotation, 3 purchase order, 4 purchase
// enquiry, 11 customer enquiry) and whose subject text is the document's own
// number; and the colour of a task's due time.
#include <QColor>
#include <QString>
#include <QVariantMap>

class QDate;
class QDateTime;
class QObject;

enum class TAufgabenStatus { Unerledigt, Erledigt, Alle };

struct TBelegAufgabenAbfrage {
    QString Sql;
    QVariantMap Werte;
};

// The statement with bound values: only the login's own tasks (recipient or
// deputy) when NurEigene, by status, ordered by due time.
TBelegAufgabenAbfrage _Beleg_Aufgaben_Abfrage(int BetreffKz, int Belegnummer, bool NurEigene,
                                              const QString& Anmeldename, TAufgabenStatus Status);

// How a due time is held against today: Zeitpunkt, the due time against the
// start of today (10:00 today is later, only 0:00 today is due); Tag, the day
// alone (any time today is due).
enum class TTerminVergleich { Zeitpunkt, Tag };

// Later green, due yellow, past red. An invalid due time compares as past.
QColor _Aufgabe_Terminfarbe(const QDateTime& Termin, const QDate& Heute, TTerminVergleich Vergleich);

// The tasks area's module (T_dataAufg), made on first use; nullptr while the
// program has none.
QObject* _Aufgabenmodul();
