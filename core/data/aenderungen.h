#pragma once
// Typed change notices: the kinds of record the business services report,
// each with its typed key, carried by the change-notice service
// (aenderungsdienst.h). A service reports after its commit, through the
// transaction guard:
//
//     TransaktionsWaechter ta(ta_Exec);
//     ...
//     ta.melden(aenderung::Auftrag{nr});          // told once the work is committed
//     ta.festschreiben();
//
// and a window hears the kind with its key as it is:
//
//     aenderung::abonnieren<aenderung::Auftrag>(this, [this](const aenderung::Auftrag& a, const TAenderung&) {
//         if (a.AuftragNr == m_nr) _Auftrag_Laden(m_nr);
//     });
//
// The kind's name in the service is its head table, and the text key is the
// table's key: the list and record windows of the kit, keyed by their table,
// hear typed notices, and a typed subscriber hears the text notices of
// those windows (the key read back from the text; further fields empty).
#include <QMetaType>
#include <QString>
#include <functional>

#include "core/data/aenderungsdienst.h"

namespace aenderung {

// a customer order (AUFSTAMM); AufPos above 0: one of its positions
struct Auftrag {
    static inline const QString Satzart = QStringLiteral("AUFSTAMM");
    int AuftragNr = 0;
    int AufPos = 0;
    QString Schluessel() const { return QString::number(AuftragNr); }
    static Auftrag Aus(const QString& s) { return {s.toInt(), 0}; }
    bool operator==(const Auftrag&) const = default;
};

// a quotation (ANGEBOTSTAMM); AngebotPos above 0: one of its positions
struct Angebot {
    static inline const QString Satzart = QStringLiteral("ANGEBOTSTAMM");
    int AngebotNr = 0;
    int AngebotPos = 0;
    QString Schluessel() const { return QString::number(AngebotNr); }
    static Angebot Aus(const QString& s) { return {s.toInt(), 0}; }
    bool operator==(const Angebot&) const = default;
};

// a customer enquiry (KUNDANFRAGEKOPF)
struct Anfrage {
    static inline const QString Satzart = QStringLiteral("KUNDANFRAGEKOPF");
    int AnfrageNr = 0;
    QString Schluessel() const { return QString::number(AnfrageNr); }
    static Anfrage Aus(const QString& s) { return {s.toInt()}; }
    bool operator==(const Anfrage&) const = default;
};

// an invoice of any kind (RECHKOPF)
struct Rechnung {
    static inline const QString Satzart = QStringLiteral("RECHKOPF");
    int RechNr = 0;
    QString Schluessel() const { return QString::number(RechNr); }
    static Rechnung Aus(const QString& s) { return {s.toInt()}; }
    bool operator==(const Rechnung&) const = default;
};

// a customer delivery note (LIEFKOPF)
struct Lieferschein {
    static inline const QString Satzart = QStringLiteral("LIEFKOPF");
    int LiefschNr = 0;
    QString Schluessel() const { return QString::number(LiefschNr); }
    static Lieferschein Aus(const QString& s) { return {s.toInt()}; }
    bool operator==(const Lieferschein&) const = default;
};

// a shipping order (VERSANDAUF)
struct Versandauftrag {
    static inline const QString Satzart = QStringLiteral("VERSANDAUF");
    int Nummer = 0;
    QString Schluessel() const { return QString::number(Nummer); }
    static Versandauftrag Aus(const QString& s) { return {s.toInt()}; }
    bool operator==(const Versandauftrag&) const = default;
};

// a purchase document of any kind: requisition, enquiry, order, call-off
// (BESTKOPF)
struct Bestellung {
    static inline const QString Satzart = QStringLiteral("BESTKOPF");
    int BestNr = 0;
    QString Schluessel() const { return QString::number(BestNr); }
    static Bestellung Aus(const QString& s) { return {s.toInt()}; }
    bool operator==(const Bestellung&) const = default;
};

// a goods receipt (LIEFBEST) of a purchase document
struct Wareneingang {
    static inline const QString Satzart = QStringLiteral("LIEFBEST");
    int Nummer = 0;
    int BestNr = 0;
    QString Schluessel() const { return QString::number(Nummer); }
    static Wareneingang Aus(const QString& s) { return {s.toInt(), 0}; }
    bool operator==(const Wareneingang&) const = default;
};

// a stock booking (LAGERBEW) of a part ("A" article, "M" material)
struct Lagerbuchung {
    static inline const QString Satzart = QStringLiteral("LAGERBEW");
    int Nummer = 0;
    QString TeileArt;
    QString TeileNr;
    QString Schluessel() const { return QString::number(Nummer); }
    static Lagerbuchung Aus(const QString& s) { return {s.toInt(), QString(), QString()}; }
    bool operator==(const Lagerbuchung&) const = default;
};

// an article (ARTIKEL)
struct Artikel {
    static inline const QString Satzart = QStringLiteral("ARTIKEL");
    QString ArtikelNr;
    QString Schluessel() const { return ArtikelNr; }
    static Artikel Aus(const QString& s) { return {s}; }
    bool operator==(const Artikel&) const = default;
};

// a material (MATSTAMM)
struct Material {
    static inline const QString Satzart = QStringLiteral("MATSTAMM");
    int MaterialNr = 0;
    QString Schluessel() const { return QString::number(MaterialNr); }
    static Material Aus(const QString& s) { return {s.toInt()}; }
    bool operator==(const Material&) const = default;
};

// a customer or prospect (KUNDEN)
struct Kunde {
    static inline const QString Satzart = QStringLiteral("KUNDEN");
    int KundenNr = 0;
    QString Schluessel() const { return QString::number(KundenNr); }
    static Kunde Aus(const QString& s) { return {s.toInt()}; }
    bool operator==(const Kunde&) const = default;
};

// a supplier (LIEFERST)
struct Lieferant {
    static inline const QString Satzart = QStringLiteral("LIEFERST");
    int LiefNr = 0;
    QString Schluessel() const { return QString::number(LiefNr); }
    static Lieferant Aus(const QString& s) { return {s.toInt()}; }
    bool operator==(const Lieferant&) const = default;
};

// The notice of a typed key: its kind, its key as text and the key itself.
template <class T>
TAenderung notiz(const T& schluessel, TAenderung::Art art = TAenderung::Geaendert, const QObject* absender = nullptr)
{
    TAenderung a;
    a.Satzart = T::Satzart;
    a.Schluessel = schluessel.Schluessel();
    a.Aenderungsart = art;
    a.Absender = absender;
    a.Wert = QVariant::fromValue(schluessel);
    return a;
}

// The notice of a record of a table that has no typed kind: the table's
// name as the kind, its key as text (empty: any record of the table), as
// the kit's windows keyed by that table hear it.
inline TAenderung tabellenNotiz(const QString& tabelle, const QString& schluessel, TAenderung::Art art = TAenderung::Geaendert,
                                const QObject* absender = nullptr)
{
    TAenderung a;
    a.Satzart = tabelle;
    a.Schluessel = schluessel;
    a.Aenderungsart = art;
    a.Absender = absender;
    return a;
}

// Tells every subscriber of the kind at once (outside a transaction; a
// service tells after its commit through its guard: TransaktionsWaechter::melden).
template <class T>
void melden(const T& schluessel, TAenderung::Art art = TAenderung::Geaendert, const QObject* absender = nullptr)
{
    TAenderungsdienst::Instanz().Melden(notiz(schluessel, art, absender));
}

// The key a notice of the kind carries (read back from its text when it came
// without one).
template <class T>
T schluessel(const TAenderung& a)
{
    if (a.Wert.metaType() == QMetaType::fromType<T>())
        return a.Wert.value<T>();
    return T::Aus(a.Schluessel);
}

// The receiver hears the kind with its typed key until it is destroyed.
template <class T>
void abonnieren(QObject* empfaenger, std::function<void(const T&, const TAenderung&)> reaktion)
{
    TAenderungsdienst::Instanz().Abonnieren(empfaenger, T::Satzart,
                                            [reaktion = std::move(reaktion)](const TAenderung& a) {
                                                reaktion(schluessel<T>(a), a);
                                            });
}

} // namespace aenderung
