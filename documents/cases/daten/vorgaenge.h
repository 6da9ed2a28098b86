#pragma once
// Cases (VORGANG): incoming matters that collect archive documents in a
// group of their own until they are taken over into a business document.
// The service creates, reads and saves cases, files the files of a case
// into the archive with the case's index values, builds the overview's
// statement from its filters (every value bound) and checks a take-over.
// It returns results and shows nothing.
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include "core/data/ergebnis.h"
#include "core/data/typen.h"

namespace mv::db {
class Transaction;
}
class TDM_DMS;

namespace aenderung {
// a case (VORGANG), by its number
struct Vorgang {
    static inline const QString Satzart = QStringLiteral("VORGANG");
    int VorgangId = 0;
    QString Schluessel() const { return QString::number(VorgangId); }
    static Vorgang Aus(const QString& s) { return {s.toInt()}; }
    bool operator==(const Vorgang&) const = default;
};
} // namespace aenderung

// one case row
struct TVorgangDaten {
    int Nummer = 0;
    int Vorgang_ID = 0;
    int DMS_Gruppe_Nr = 0;
    int Status = 1;
    int Typ_Erfassung = 1;
    int Typ = 1;
    QString Kurz_Text, Info_Text, Bemerkung, KundenNr;
    int LieferNr = 0;
    QString Erledigt = QStringLiteral("N");
    int Zustaendig_Nr = 0;
    QString Geloescht = QStringLiteral("N");
    QDateTime Termin;
    QString Ziel_Beleg_Art, Ziel_Beleg_Nr;
    int Ziel_Beleg_Pos = 0;
    QDateTime Erstellt_Am;
    QString Erstellt_Von;
};

// one file of a case's file list
struct TVorgangDatei {
    QString FILE_NAME_ORIGINAL;
    QString FILE_NAME_NEW;
    int DMS_DOK_TYP_NR = 1;
    QString FILE_DOK_DIR_NAME;   // full path
    QString KEYWORDS;
    bool ARCHIVIERT = false;
    QString DROP_EFFECT = QStringLiteral("MOVE");
    bool TMP_DIR = false;
};

// the texts of a case the filing writes as index values
struct TVorgangTexte {
    QString EingangArt, EingangTyp, KundeSuchname, LieferantSuchname;
};

// the overview's filters
struct TVorgangFilter {
    QString VorgangNummern, GruppenNummern;
    int Status = -1, Typ = -1, TypErfassung = -1, Zustaendig = -1;
    bool Erledigt = false, Geloescht = false;
    QDate TerminVon, TerminBis, ErfassungVon, ErfassungBis;
    QString KundenNr, LieferNr, ZielBelegArt, ZielBelegNr, ZielBelegPos, Beschreibung;
    int Limit = 30;
};

// what the take-over dialog was given: a new document (Option 0..5, the
// kinds of _Vorgang_Belegart) or a link (Option 6) to an existing one
struct TVorgangUebernahme {
    static constexpr int Zuordnen = 6;
    int Option = -1;
    QString Belegart, BelegNr, BelegPos;
};

class TDMS_Vorgaenge : public QObject {
    Q_OBJECT
public:
    explicit TDMS_Vorgaenge(QObject* owner = nullptr);

    // a new case: its number, a new archive group, status 1, the short text
    // "<Neuer Vorgang n>"; committed at once
    TErgebnis<int> _Vorgang_Anlegen();
    TErgebnis<TVorgangDaten> _Vorgang_Laden(int VorgangId);
    // ERLEDIGT follows the status's flag "erledigt setzen"
    TErgebnis<> _Vorgang_Speichern(TVorgangDaten& Daten);
    // the values of a lookup list (VORGANG_STATUS, VORGANG_TYP,
    // VORGANG_TYP_ERFASSUNG, USERDATEN) not deleted, by number: "text TAB number"
    QStringList _Nachschlagen(const QString& Tabelle);
    // the search names of a customer and a supplier (empty when unknown)
    QString _Kunde_Suchname(const QString& KundenNr);
    QString _Lieferant_Suchname(int LieferNr);

    // the key words of a file: its own, then each word of the short text
    // (blank, ";" and "," separate; blank parts dropped)
    static QStringList _Schluesselwoerter(const QString& KeyWords, const QString& KurzText);
    // the case's local work folder "MV_DMS_<group>" (empty without a group)
    static QString _Arbeitsverzeichnis(TDM_DMS& Dms, int Gruppe);

    // files one file with the case's index values into the archive inbox
    // (the answer of TDM_DMS::_Datei_Archivieren_Als)
    TErgebnis<> _Datei_Archivieren(TDM_DMS& Dms, const TVorgangDaten& Vorgang, const TVorgangTexte& Texte,
                            TVorgangDatei& Datei);
    // files every file not yet filed (moved ones deleted once filed); the
    // names of those that failed, each with the reason when there is one
    QStringList _Dateien_Archivieren(TDM_DMS& Dms, const TVorgangDaten& Vorgang, const TVorgangTexte& Texte,
                                     QList<TVorgangDatei>& Dateien);

    // "Erstellt am / von": "dd.mm.yy  hh:nn  (von)" (the database gives no date text)
    static QString _Erstellt_Am_Von(const QDateTime& Am, const QString& Von);
    // "12; 15 ,x7" -> "12,15,7"
    static QString _Nummern_Liste(const QString& Text);
    // the overview's statement and its bound values
    static QString _Uebersicht_Sql(const TVorgangFilter& Filter, QVariantMap& Werte);
    // the overview's rows (as the statement gives them)
    TErgebnis<QList<QVariantMap>> _Vorgaenge_Lesen(const TVorgangFilter& Filter);

    // the take-over's check: refused with the dialog's texts; a link
    // (Aktiv) when an existing document was named
    static TErgebnis<TVorgangZielBelegData> _Uebernahme_Pruefen(const TVorgangUebernahme& Eingabe, int VorgangSatznummer);

private:
    mv::db::Transaction* m_trans = nullptr;
};
