// The EDI service: incoming EDIFACT orders into the incoming order lines.
#include <algorithm>
#include <cmath>
#include <QCryptographicHash>
#include <QFileInfo>

#include "core/data/transaktionswaechter.h"
#include "core/util/zahlpruefung.h"
#include "interfaces/edidienst/edidienst.h"
#include "interfaces/edidienst/edifactjson.h"
#include "platform/text/win1252.h"

using namespace edidienst;

namespace {

// Reads incoming EDIFACT order files into transfer rows and order lines. The folder entries are
// chosen first; each file is then decoded, the rules, columns and mappings are loaded once for it,
// and its messages are handled one after the other, each in its own transaction. A message is
// assigned to a partner, checked against the register of messages read before, set against an
// earlier version of the order, converted line by line and only then inserted. An exception on
// that way drops the message's rows and stores a faulty transfer instead, while the remaining
// messages still run.
constexpr int kTypOrders = 1000;

// a column of EDI_IN_ORDERS that mappings may fill
struct TZielspalte {
    int Typ = 0;    // RDB$FIELD_TYPE
    int Laenge = 0; // characters of a text
    int Skala = 0;  // RDB$FIELD_SCALE: below 0 a fixed-point number
};

QVariant ordersDatum(const QString& t)
{
    const QString s = t.trimmed();
    // The four patterns differ in length (12, 8, 6 and 10 characters), so the length alone picks
    // the one that is tried.
    for (const char* f : {"yyyyMMddHHmm", "yyyyMMdd", "yyMMdd", "yyyy-MM-dd"}) {
        if (s.size() != qsizetype(qstrlen(f)))
            continue;
        QDateTime d = QDateTime::fromString(s, QLatin1String(f));
        // Qt reads a two-digit year as 19yy: "240115" is first 1924 and becomes 15 January 2024
        // here.
        if (QLatin1String(f) == QLatin1String("yyMMdd") && d.isValid())
            d = d.addYears(100);  // two-digit years of this century
        if (d.isValid())
            return d;
    }
    // The caller turns this invalid value into an error that names the column and the text.
    return QVariant();
}

// the mapped text in the column's type; throws when it does not fit the type
QVariant ordersWert(const QString& spalte, const TZielspalte& z, const QString& text, QChar dezimal)
{
    // Null and blank differ: a path without a value leaves any column null, while a blank text
    // becomes null only in number and date columns and is kept as it is in text columns.
    if (text.isNull())
        return QVariant();  // the path names no value
    const QString t = text.trimmed();
    switch (z.Typ) {
    case 7:
    case 8:
    case 16:
    case 10:
    case 27: {
        if (t.isEmpty())
            return QVariant();
        bool ok = false;
        // With "," as the mark "12,5" becomes 12.5. Thousands separators are not accepted:
        // "1.234,5" turns into "1.234.5" and is refused as no number.
        const double d = QString(t).replace(dezimal, QLatin1Char('.')).toDouble(&ok);
        if (!ok)
            throw std::runtime_error(("keine Zahl für " + spalte + ": " + t).toStdString());
        // "nan", "inf" and 1e300 are numbers to the conversion, never to a line
        const QString fehler = _Zahl_Pruefen(QStringLiteral("Der Wert ") + t + QStringLiteral(" für ") + spalte, d);
        if (!fehler.isEmpty())
            throw std::runtime_error(fehler.toStdString());
        // Firebird stores fixed-point columns in the integer types 7, 8 and 16 with a negative
        // scale, so these must keep their fraction like the floating types; only scale 0 goes on
        // to rounding.
        if (z.Typ == 10 || z.Typ == 27 || z.Skala < 0)
            return QVariant(d);
        // a whole number within its column's type
        const double grenze = z.Typ == 7 ? 32767.0 : z.Typ == 8 ? 2147483647.0 : 9.0e15;
        // Checked before rounding, so the conversion to an integer cannot overflow: 32767.4 is
        // refused for type 7, while 12.6 passes and is stored as 13. The limit for type 16 stays
        // below 2^53, up to which a double holds every whole number exactly.
        if (std::fabs(d) > grenze)
            throw std::runtime_error(
                ("Der Wert " + t + " für " + spalte + " liegt außerhalb des Bereichs der Spalte.").toStdString());
        return QVariant(qRound64(d));
    }
    case 12:
    case 35: {
        if (t.isEmpty())
            return QVariant();
        const QVariant d = ordersDatum(t);
        if (!d.isValid())
            throw std::runtime_error(("kein Datum für " + spalte + ": " + t).toStdString());
        return d;
    }
    case 14:
    case 37:
        // Texts that are too long are cut without a note in the log; a length of 0 means that no
        // limit is known.
        return z.Laenge > 0 ? text.left(z.Laenge) : text;
    default:
        return text;
    }
}

// the message's contents without the interchange's and the message's
// headers, which a sender makes anew for each sending
QString inhalt(const TEdiKnoten& Baum)
{
    // Works on a copy, since the full tree is still needed for the mappings. The result lets a
    // replacement or change that is sent again be recognised although its reference numbers are
    // new.
    TEdiKnoten k = Baum;
    k.Kinder.removeIf([](const TEdiKnoten& c) {
        return c.Name.compare(QLatin1String("UNB"), Qt::CaseInsensitive) == 0
            || c.Name.compare(QLatin1String("UNH"), Qt::CaseInsensitive) == 0
            || c.Name.compare(QLatin1String("UNT"), Qt::CaseInsensitive) == 0;
    });
    return jsonText(k);
}

} // namespace

int TEdidienst::Eingang_ORDERS()
{
    // An entry knows its customer only by number, so the transfer's FTP name comes from a matching
    // partner that is not deleted, one with format "EDI" first, then the lowest number. Without a
    // match FTP_NAME is null and the folder is read all the same.
    const auto eintraege = lesen(QStringLiteral(
        "select d.*, (select first(1) p.FTP_NAME from EDI_PARTNER p where p.PARTNER_KZ = 'K' and cast(p.PARTNER_NUMMER "
        "as varchar(5)) = d.KUNDENNR and p.SY_GELOESCHT = 'N' order by iif(p.EDI_FORMAT = 'EDI', 0, 1), p.NUMMER) as "
        "FTP_NAME from EDI_VDA_ODETTE_DIR d where d.TYP = 'E' and d.SY_GELOESCHT = 'N' and d.TYP_NR = :typ order by "
        "d.NUMMER"),
        {{QStringLiteral("typ"), kTypOrders}});
    return dateienLesen(eintraege, [this](const QVariantMap& e, const QString& d, const QByteArray& i) {
        return ordersLesen(e, d, i);
    });
}

// what the partners' rules, the staging table's columns and the mappings
// say, read once for a file
struct TEdidienst::TOrdersRegeln {
    // the assignments' active rules by assignment
    QHash<int, QList<QVariantMap>> Regeln;
    // Also the list of column names that may enter the insert statement; a mapping to another name
    // is passed over.
    QHash<QString, TZielspalte> Spalten;
    QHash<int, QList<QVariantMap>> Mappings;
    // the partner of each assignment
    QHash<int, QString> Partner;
};

TEdidienst::TOrdersRegeln TEdidienst::ordersRegeln()
{
    TOrdersRegeln r;
    TransaktionsWaechter ta(m_t.get());
    // Assignments without an active rule do not appear here and so can never be chosen. That
    // matters because a test of all rules in an empty list would hold for every message.
    for (const QVariantMap& z : zeilen(QStringLiteral(
             "select r.NUMMER_VERIFY, r.JSON_PFAD, r.VERIFY_WERT from EDI_VERIFY_DATEN r join EDI_PARTNER_VERIFY v "
             "on (v.NUMMER = r.NUMMER_VERIFY) join EDI_PARTNER p on (p.NUMMER = v.NUMMER_PARTNER) where "
             "r.NUMMER > 0 and r.SY_GELOESCHT = 'N' and v.SY_GELOESCHT = 'N' and p.SY_GELOESCHT = 'N' and "
             "v.TYP_NR = :typ order by r.NUMMER_VERIFY, r.NUMMER"),
             {{QStringLiteral("typ"), kTypOrders}}))
        r.Regeln[z.value(QStringLiteral("NUMMER_VERIFY")).toInt()] << z;
    // Takes type, length and scale from Firebird's system tables, so a changed column needs no
    // change here. Only names beginning with "EDI_" are read, which keeps mappings away from
    // NUMMER, STATUS_NR, MV_AUFTRAGNR and SY_GELOESCHT.
    for (const QVariantMap& z : zeilen(QStringLiteral(
             "select trim(rf.RDB$FIELD_NAME) as NAME, f.RDB$FIELD_TYPE as TYP, f.RDB$CHARACTER_LENGTH as LAENGE, "
             "f.RDB$FIELD_SCALE as SKALA "
             "from RDB$RELATION_FIELDS rf join RDB$FIELDS f on (f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE) where "
             "rf.RDB$RELATION_NAME = 'EDI_IN_ORDERS' and rf.RDB$FIELD_NAME starting with 'EDI_'")))
        r.Spalten.insert(z.value(QStringLiteral("NAME")).toString(),
                         {z.value(QStringLiteral("TYP")).toInt(), z.value(QStringLiteral("LAENGE")).toInt(),
                          z.value(QStringLiteral("SKALA")).toInt()});
    // Read without a filter for deleted rows; the result is only asked for assignments that the
    // rules query above let through.
    for (const QVariantMap& z :
         zeilen(QStringLiteral("select NUMMER, NUMMER_PARTNER from EDI_PARTNER_VERIFY where TYP_NR = :typ"),
                {{QStringLiteral("typ"), kTypOrders}}))
        r.Partner.insert(z.value(QStringLiteral("NUMMER")).toInt(), z.value(QStringLiteral("NUMMER_PARTNER")).toString());
    // Field names and types are trimmed and put in capitals because they are later compared
    // exactly with the column names and with "JSON", "CONST" and "SQL".
    for (const QVariantMap& z : zeilen(QStringLiteral(
             "select NUMMER_VERIFY, trim(upper(FELDNAME_MV)) as FELD, trim(upper(MAPPING_TYP)) as TYP, MAPPING from "
             "EDI_MAPPING_DATEN where SY_GELOESCHT = 'N' order by NUMMER_VERIFY, FELDNAME_MV")))
        r.Mappings[z.value(QStringLiteral("NUMMER_VERIFY")).toInt()] << z;
    // Ends the reading transaction before the first message opens its own on the same transaction
    // object.
    ta.festschreiben();
    return r;
}

bool TEdidienst::ordersLesen(const QVariantMap& Eintrag, const QString& Datei, const QByteArray& Inhalt)
{
    // The bytes are read as Windows-1252 whatever character set the interchange header names.
    const QString text = mv::text::fromWin1252(Inhalt);
    const QString name = QFileInfo(Datei).fileName();
    const QVariant ftp = Eintrag.value(QStringLiteral("FTP_NAME"));
    // the message's rows are rolled back by then; the transfer is kept with
    // its error and the text it was read from
    const auto fehler = [&](const QString& daten, const QString& json, const QString& meldung) {
        TransaktionsWaechter ta(m_t.get());
        ausfuehren(QStringLiteral("insert into EDI_TRANSFER_IN (NUMMER, TYP_NR, EDI_TYP, STATUS_NR, FTP_NAME, DATEI_NAME, "
                                  "DATEN_EDI, DATEN_JSON, EDI_LOG) values (:n, :typ, 'EDI', 599, :ftp, :datei, :d, :j, :l)"),
                   {{QStringLiteral("n"), wert(QStringLiteral("select ID from SP_GEN_EDI_TRANSFER_IN_ID"))},
                    {QStringLiteral("typ"), kTypOrders}, {QStringLiteral("ftp"), ftp}, {QStringLiteral("datei"), name},
                    {QStringLiteral("d"), daten}, {QStringLiteral("j"), json.isEmpty() ? QVariant() : QVariant(json)},
                    {QStringLiteral("l"), meldung}});
        ta.festschreiben();
        log(QStringLiteral("FEHLER ORDERS %1: %2").arg(Datei, meldung));
    };
    QList<TEdiNachricht> nachrichten;
    TOrdersRegeln regeln;
    try {
        // A failure in this block concerns the whole file: it leaves one faulty transfer with the
        // complete text and no JSON, and no message is handled.
        nachrichten = edifactLesen(text);
        regeln = ordersRegeln();
    } catch (const std::exception& e) {
        fehler(text, QString(), QString::fromUtf8(e.what()));
        return false;
    }
    // Turns false with the first faulty message but does not stop the loop. Of three messages with
    // a faulty second, the first and third stay committed while the file counts as failed.
    bool alle = true;
    for (const TEdiNachricht& n : nachrichten) {
        const QString json = jsonText(n.Baum);
        // each message keeps its own text; the file's when it is the only one
        const QString daten = nachrichten.size() == 1 ? text : n.Text;
        try {
            if (n.Typ.compare(QLatin1String("ORDERS"), Qt::CaseInsensitive) != 0)
                throw std::runtime_error(("keine Bestellung (ORDERS), sondern " + n.Typ).toStdString());
            if (n.Positionen == 0)
                throw std::runtime_error("Bestellung ohne Positionen (LIN)");
            TransaktionsWaechter ta(m_t.get());
            // the assignment whose rules all hold, the one with the most rules first
            int zuordnung = 0, regelnBester = 0;
            for (auto it = regeln.Regeln.cbegin(); it != regeln.Regeln.cend(); ++it) {
                // The path is used as written, so a rule on "/Positionen/1/..." tests the first
                // line only. A missing value counts as empty and so meets a rule whose expected
                // value is blank; upper and lower case must match.
                const bool gilt = std::all_of(it->cbegin(), it->cend(), [&n](const QVariantMap& r) {
                    return jsonWert(n.Baum, r.value(QStringLiteral("JSON_PFAD")).toString()).trimmed()
                        == r.value(QStringLiteral("VERIFY_WERT")).toString().trimmed();
                });
                // The hash has no fixed order, so a tie is settled by the smaller number: if
                // assignments 12 and 7 both hold with three rules, 7 is taken in every run.
                if (gilt && (it->size() > regelnBester || (it->size() == regelnBester && it.key() < zuordnung))) {
                    zuordnung = it.key();
                    regelnBester = int(it->size());
                }
            }
            if (zuordnung == 0)
                throw std::runtime_error("keine Zuordnung: die Verify-Regeln keines Partners treffen zu");
            QStringList hinweise;
            QList<QVariantMap> mappings;
            // A mapping that cannot be used costs only its own column: the message is still stored
            // and the note goes into its log. An assignment without mappings yields lines with
            // just transfer number and status.
            for (const QVariantMap& m : regeln.Mappings.value(zuordnung)) {
                const QString feld = m.value(QStringLiteral("FELD")).toString();
                const QString typ = m.value(QStringLiteral("TYP")).toString();
                // the column names go into the statement: only the table's own
                if (!regeln.Spalten.contains(feld))
                    hinweise << QStringLiteral("Mapping für unbekanntes Feld %1 übergangen").arg(feld);
                else if (typ == QLatin1String("SQL"))
                    hinweise << QStringLiteral("SQL-Mapping für %1 nicht ausgeführt").arg(feld);
                else if (typ != QLatin1String("JSON") && typ != QLatin1String("CONST"))
                    hinweise << QStringLiteral("Mapping-Typ \"%1\" für %2 unbekannt").arg(typ, feld);
                else
                    mappings << m;
            }
            // Drawn early because the register entry, the order lines and the notes on an earlier
            // transfer all name this number before its own row is inserted.
            const int transfer = wert(QStringLiteral("select ID from SP_GEN_EDI_TRANSFER_IN_ID")).toInt();
            // partner, document number and date identify the message; one
            // without a number by its contents
            const QString partner = regeln.Partner.value(zuordnung);
            // Gives null also when the element has several components; the hash below then stands
            // in. It covers the complete JSON including the headers, so such a message counts as
            // the same only when those agree too.
            QString beleg = jsonWert(n.Baum, QStringLiteral("/BGM/2")).trimmed();
            if (beleg.isEmpty())
                beleg = QLatin1Char('#')
                        + QString::fromLatin1(QCryptographicHash::hash(json.toUtf8(), QCryptographicHash::Sha1).toHex());
            const QString funktionCode = jsonWert(n.Baum, QStringLiteral("/BGM/3")).trimmed();
            const TFunktion funktion = nachrichtenFunktion(funktionCode);
            // The register entry belongs to the message's transaction: if a later step throws, it
            // goes with the rows, and the same message can be read again after the cause is
            // removed. Only replacements and changes are compared by contents, so an original
            // passes an empty text.
            const TEingang eingang = eingangPruefen(kTypOrders, partner, beleg,
                                                    jsonWert(n.Baum, QStringLiteral("/DTM_137/1/2")).trimmed(), funktion,
                                                    funktion == TFunktion::Original ? QString() : inhalt(n.Baum),
                                                    transfer, Datei);
            // Takes back what this message wrote and moves on without touching alle, so a file
            // that holds nothing but duplicates still counts as read.
            if (eingang.Art == TEingang::Doppelt) {
                ta.zuruecknehmen();
                continue;
            }
            // With no earlier version to replace, the lines are stored as open ones with status
            // 500, and the log tells the user why.
            if (funktion == TFunktion::Ersatz && eingang.Art == TEingang::Neu)
                hinweise << QStringLiteral("Ersatz einer nicht eingelesenen Bestellung: als neue Bestellung eingelesen");
            // a message that changes an order read before: the lines of that
            // order are replaced while nobody has taken them over; otherwise
            // the new lines wait for the user beside the old ones
            int zeilenStatus = 500;
            // an original read after its replacement: kept with its lines
            // set aside, the replacement's lines stand
            const bool beiseite = eingang.Art == TEingang::NachErsatz;
            // The lines are written with status 590 and SY_GELOESCHT "J", so the original stays on
            // record while only the replacement's lines remain open.
            if (beiseite) {
                zeilenStatus = 590;
                const QString grund = QStringLiteral("Original nach seinem Ersatz eingelesen: die Bestellung ist bereits "
                                                     "durch Übertragung %1 ersetzt, ihre Zeilen werden nicht übernommen")
                                          .arg(eingang.Vorher);
                hinweise.prepend(grund);
                log(QStringLiteral("NACH ERSATZ %1: %2").arg(Datei, grund));
            }
            if (eingang.Art == TEingang::Ersatz || eingang.Art == TEingang::Pruefen) {
                const QString vorher = QString::number(eingang.Vorher);
                QVariant auftrag;
                bool uebernommen = false;
                // the earlier lines claimed: a take-over of one of them now
                // waits for this message (or fails it while it runs)
                for (const QVariantMap& z :
                     zeilen(QStringLiteral("select MV_AUFTRAGNR, STATUS_NR from EDI_IN_ORDERS where NUMMER_EDI_IN = :v and "
                                           "SY_GELOESCHT = 'N' with lock"),
                            {{QStringLiteral("v"), eingang.Vorher}})) {
                    // One line that has an order number or status 590 is enough to block the
                    // replacement of all of them, as the order would otherwise be part old, part
                    // new.
                    if (!z.value(QStringLiteral("MV_AUFTRAGNR")).isNull() || z.value(QStringLiteral("STATUS_NR")).toInt() == 590) {
                        uebernommen = true;
                        // Keeps the first order number found for the log. It stays null when lines
                        // are done without one, and the wording further down depends on that.
                        if (auftrag.isNull())
                            auftrag = z.value(QStringLiteral("MV_AUFTRAGNR"));
                    }
                }
                // The old lines are marked as deleted, not removed. This and the insert of the new
                // lines share one transaction, so the order is not left without lines, or with
                // both sets open, if something fails between them.
                if (eingang.Art == TEingang::Ersatz && !uebernommen) {
                    ausfuehren(QStringLiteral("update EDI_IN_ORDERS set SY_GELOESCHT = 'J' where NUMMER_EDI_IN = :v and "
                                              "SY_GELOESCHT = 'N'"),
                               {{QStringLiteral("v"), eingang.Vorher}});
                    // Joining null to a text gives null in SQL, so coalesce leaves out the line
                    // break when the earlier transfer has no log yet; otherwise the note goes on a
                    // new line below it.
                    ausfuehren(QStringLiteral("update EDI_TRANSFER_IN set STATUS_NR = 590, EDI_LOG = coalesce(EDI_LOG || "
                                              "ascii_char(13) || ascii_char(10), '') || :l where NUMMER = :v"),
                               {{QStringLiteral("v"), eingang.Vorher},
                                {QStringLiteral("l"), QStringLiteral("Ersetzt durch Übertragung %1").arg(transfer)}});
                    hinweise.prepend(QStringLiteral("Ersetzt die offenen Zeilen der Übertragung %1").arg(vorher));
                } else {
                    // Status 599 goes to the new lines and to their transfer; the earlier lines
                    // are left as they are. The texts below tell apart lines already in an order,
                    // lines done without one, a change of an unknown order and a change of a known
                    // one.
                    zeilenStatus = 599;
                    const QString grund =
                        eingang.Art == TEingang::Ersatz
                            ? (auftrag.isNull() ? QStringLiteral("Ersatz für Übertragung %1, deren Zeilen schon erledigt sind")
                                                      .arg(vorher)
                                                : QStringLiteral("Ersatz für Übertragung %1, deren Zeilen schon in Auftrag %2 "
                                                                 "übernommen sind")
                                                      .arg(vorher, auftrag.toString()))
                            : eingang.Vorher == 0
                                ? QStringLiteral("Änderung (Nachrichtenfunktion %1) einer nicht eingelesenen Bestellung")
                                      .arg(funktionCode)
                                : QStringLiteral("Änderung (Nachrichtenfunktion %1) zur Übertragung %2").arg(funktionCode, vorher);
                    hinweise.prepend(grund + QStringLiteral(": bitte beide Fassungen vergleichen; die neuen Zeilen stehen "
                                                            "auf \"fehlerhaft\", bis Sie sie prüfen"));
                    log(QStringLiteral("PRÜFEN %1: %2").arg(Datei, grund));
                }
            }
            QStringList namen{QStringLiteral("NUMMER_EDI_IN"), QStringLiteral("STATUS_NR")};
            for (const QVariantMap& m : mappings)
                namen << m.value(QStringLiteral("FELD")).toString();
            if (beiseite)
                namen << QStringLiteral("SY_GELOESCHT");
            // Two mappings may name the same column. It must stand only once in the insert, and
            // the value of the later mapping wins because it overwrites the earlier one in the
            // line's map.
            namen.removeDuplicates();
            QStringList platzhalter;
            // Each parameter bears its column's name, so the map built for a line serves directly
            // as the statement's parameters.
            for (const QString& s : namen)
                platzhalter << QLatin1Char(':') + s;
            // each line's number drawn in its own insert
            const QString einfuegen =
                QStringLiteral("insert into EDI_IN_ORDERS (NUMMER, %1) values ((select ID from SP_GEN_EDI_IN_ORDERS_ID), %2)")
                    .arg(namen.join(QStringLiteral(", ")), platzhalter.join(QStringLiteral(", ")));
            QList<QVariantMap> zeilenWerte;
            for (int pos = 1; pos <= n.Positionen; ++pos) {
                QVariantMap w{{QStringLiteral("NUMMER_EDI_IN"), transfer}, {QStringLiteral("STATUS_NR"), zeilenStatus}};
                for (const QVariantMap& m : mappings) {
                    const QString feld = m.value(QStringLiteral("FELD")).toString();
                    const QString quelle = m.value(QStringLiteral("MAPPING")).toString();
                    // A constant is the same for each line, as is a path into the message head.
                    // Both kinds go through the same conversion, so a constant number is read with
                    // the message's decimal mark as well.
                    const QString wertText = m.value(QStringLiteral("TYP")).toString() == QLatin1String("CONST")
                                                 ? quelle
                                                 : jsonWert(n.Baum, quelle, pos);
                    // A value that does not fit its column throws and fails the whole message, not
                    // just this line.
                    w.insert(feld, ordersWert(feld, regeln.Spalten.value(feld), wertText, n.Dezimal));
                }
                if (beiseite)
                    w.insert(QStringLiteral("SY_GELOESCHT"), QStringLiteral("J"));
                zeilenWerte << w;
            }
            // Put in front last, so the stored log opens with this summary, followed by the note
            // on a replacement or change and then the mapping notes.
            hinweise.prepend(QStringLiteral("ORDERS eingelesen: %1, Zuordnung %2, %3 Position(en)")
                                 .arg(name)
                                 .arg(zuordnung)
                                 .arg(n.Positionen));
            // The transfer takes the status of its lines: 500 for open, 590 for set aside, 599 for
            // lines the user must look at.
            ausfuehren(QStringLiteral("insert into EDI_TRANSFER_IN (NUMMER, TYP_NR, EDI_TYP, STATUS_NR, FTP_NAME, "
                                      "DATEI_NAME, DATEN_EDI, DATEN_JSON, EDI_LOG) values (:n, :typ, 'EDI', :s, :ftp, "
                                      ":datei, :d, :j, :l)"),
                       {{QStringLiteral("n"), transfer}, {QStringLiteral("typ"), kTypOrders},
                        {QStringLiteral("s"), zeilenStatus}, {QStringLiteral("ftp"), ftp}, {QStringLiteral("datei"), name},
                        {QStringLiteral("d"), daten}, {QStringLiteral("j"), json},
                        {QStringLiteral("l"), hinweise.join(QStringLiteral("\r\n"))}});
            for (const QVariantMap& w : zeilenWerte)
                ausfuehren(einfuegen, w);
            ta.festschreiben();
            log(QStringLiteral("ORDERS %1: %2").arg(transfer).arg(hinweise.join(QStringLiteral("; "))));
        } catch (const std::exception& e) {
            // The transaction guard lives inside the try block and is gone by now, so the error
            // row gets a transaction of its own. It also draws a new transfer number.
            fehler(daten, json, QString::fromUtf8(e.what()));
            alle = false;
        }
    }
    // False sends the file to "Fehler" even if some of its messages were stored; read once more,
    // those are found in the register and not stored twice.
    return alle;
}
