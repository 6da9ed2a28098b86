#pragma once
// The status filter of the EDI lists: the EDI_STATUS rows of one direction
// ("E" incoming, "A" outgoing) as a list with check boxes, the statuses
// given ticked, with its menu "Aktualisieren" (F5) and "Alle auswählen";
// the ticked numbers become a bound condition of the list's statement.
#include <QList>
#include <QListWidget>
#include <QStringList>
#include <QVariantMap>
#include <functional>

namespace mv::db {
class Transaction;
}

class TEDI_Statusfilter : public QListWidget {
    Q_OBJECT
public:
    TEDI_Statusfilter(QWidget* eltern, const QString& Typ, const QList<int>& Vorgewaehlt,
                      std::function<void()> Aktualisieren);

    // reads the statuses (errors reported under the routine with the text)
    void Fuellen(mv::db::Transaction* t, const QString& Fehlertext);
    QList<int> Gewaehlt() const;
    // "<Spalte> in (:STATUS0, …)" with its values; false when nothing is ticked
    bool Bedingung(const QString& Spalte, QStringList& Sql, QVariantMap& Werte) const;
    // the text of a status number (empty when not listed)
    QString Text(int StatusNr) const;

private:
    QString m_typ;
    QList<int> m_vorgewaehlt;
};
