#pragma once
// The change-notice service: one window tells the others of the program that
// a record changed, so that those showing it refresh, without knowing them.
// Synchronous and in-process; a subscription ends with its receiver.
//
//     TAenderungsdienst::Instanz().Melden("AUFTRAG", QString::number(nr),
//                                         TAenderung::Geaendert, this);
//
//     TAenderungsdienst::Instanz().Abonnieren(this, "AUFTRAG",
//         [this](const TAenderung& a) { if (a.Schluessel == m_nr) _Neu_Laden(); });
//
// Kinds of record are the names of their tables ("AUFTRAG", "ARTIKEL" …) or
// of a subject ("FENSTERNACHRICHT"); the key is the record's key as text ("" for
// the whole kind). Calls by name that make another window refresh
// ("Aktualisieren", "_Neu_Laden") are notices here instead. The business
// kinds have typed keys (aenderungen.h).
//
// A service tells what it changed only once it is committed: a notice of
// work in a transaction waits for that transaction's commit (Melden_Nach_
// Festschreiben, or the guard's melden) and is dropped when it rolls back.
//
// The messages between windows (TMV_Nachricht, core/framework/nachricht.h)
// travel as notices of the kind "FENSTERNACHRICHT" addressed to one form
// class: only receivers of that class hear them.
#include <QHash>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QVariant>
#include <functional>

namespace mv::db {
class Transaction;
}

struct TAenderung {
    enum Art { Neu = 0, Geaendert = 1, Geloescht = 2 };
    QString Satzart;
    QString Schluessel;
    Art Aenderungsart = Geaendert;
    // the object that reported the change (a window may skip its own notices)
    const QObject* Absender = nullptr;
    // only for receivers of this form class ("TFAuftrag", compared exactly);
    // empty: for every subscriber of the kind
    QString Formularklasse;
    // further values as name=value lines (the text of a TMV_Nachricht)
    QString Text;
    // the typed key of a business kind (aenderungen.h); empty for a notice
    // by text
    QVariant Wert;
};

class TAenderungsdienst : public QObject {
    Q_OBJECT
public:
    static TAenderungsdienst& Instanz();

    // every subscriber of the kind (and of all kinds) is told at once, in the
    // order of subscription
    void Melden(const QString& Satzart, const QString& Schluessel, TAenderung::Art Art,
                const QObject* Absender = nullptr);
    void Melden(const TAenderung& Aenderung);
    // A notice of work in the transaction: told when the transaction commits
    // (also retaining), dropped when it rolls back (also retaining) or goes
    // without ending; told at once when the transaction does not run. Equal
    // notices waiting for one commit are told once.
    void Melden_Nach_Festschreiben(mv::db::Transaction* t, const TAenderung& Aenderung);
    // the notices waiting for the transaction's commit
    int Wartende(const mv::db::Transaction* t) const;
    // an empty kind subscribes to every kind; the subscription ends when the
    // receiver is destroyed (or with Abbestellen). A notice with a form
    // class reaches the receiver only when it is of that class (a window's
    // className(), else the class name of its meta-object).
    void Abonnieren(QObject* Empfaenger, const QString& Satzart, std::function<void(const TAenderung&)> Reaktion);
    void Abbestellen(QObject* Empfaenger);

signals:
    void Geaendert(const TAenderung& Aenderung);

private:
    TAenderungsdienst() = default;
    void beendet(mv::db::Transaction* t, bool festgeschrieben);

    // transactions of other threads register and end here too
    mutable QMutex m_sperre;
    QHash<const mv::db::Transaction*, QList<TAenderung>> m_wartend;
};
