// The fixed-width VDA records.
#include "interfaces/edidienst/vdasaetze.h"

#include <QHash>
#include <cmath>

namespace edidienst {

namespace {

// Holds the one description of the records that both vdaSatz() and vdaLesen() follow, so a change
// here alters writing and reading together. The table is built on the first call and lives until
// the program ends, which keeps references into it valid.
const QHash<QString, QList<TVdaFeld>>& layouts()
{
    // The order of the fields is their order in the record. No offsets are stored, so a new or
    // resized field moves the ones behind it. The flag true means a number filled with zeros on
    // the left, false a text filled with blanks on the right. Dates are marked as text, which
    // keeps their leading zeros when read. The column names serve as map keys and must match the
    // data letter for letter.
    static const QHash<QString, QList<TVdaFeld>> l{
        {"711", {{"VDA_DATEN_EMPFAENGER_NR", 9, false}, {"VDA_DATEN_SENDER_NR", 9, false},
                 {"VDA_UEBERTRAGUNGSNR_ALT", 5, true}, {"VDA_UEBERTRAGUNGSNR_NEU", 5, true},
                 {"VDA_UEBERTRAGUNGS_DATUM", 6, false}, {"VDA_UNTER_LIEFERANTEN_NR", 9, false},
                 {"VDA_FRACHT_FUEHRER_NR", 9, false}, {"VDA_LAGERHALTER_SCHLUESSEL", 9, false},
                 {"VDA_LIEFERUNGS_KENNUNG", 1, false}}},
        {"712", {{"VDA_SENDLADBEZUGS_NR", 8, true}, {"VDA_WERK_LIEFERANT", 3, false},
                 {"VDA_ANZAHL_PACKSTUECKE", 4, true}, {"VDA_SENDUNGS_GEWICHT_BRUTTO", 7, true},
                 {"VDA_SENDUNGS_GEWICHT_NETTO", 7, true}, {"VDA_FRANKATUR_SCHLUESSEL", 2, false},
                 {"VDA_FRACHT_UEBERGABE_DATUM", 6, false}, {"VDA_FRACHT_UEBERGABE_ZEIT", 4, false},
                 {"VDA_EINTREFF_DATUM_SOLL", 6, false}, {"VDA_EINTREFF_ZEIT_SOLL", 4, false},
                 {"VDA_LADE_METER", 4, true}, {"VDA_FRACHT_FUEHRER", 14, false},
                 {"VDA_TRANSPORT_PARTNER_NR", 14, false}, {"VDA_TRANSPORT_MITTEL_SCHLUESSEL", 2, false},
                 {"VDA_TRANSPORT_MITTEL_NR", 25, false}, {"VDA_LKW_ART_SCHLUESSEL", 3, false},
                 {"VDA_SPEDITTEUR_DFUE_SCHLUESSEL", 3, false}}},
        {"713", {{"VDA_LIEFERSCHEIN_NR", 8, true}, {"VDA_VERSAND_DATUM", 6, false}, {"VDA_ABLADE_STELLE", 5, false},
                 {"VDA_VERSAND_ART", 2, false}, {"VDA_BESTELL_NR", 12, false}, {"VDA_VORGANGS_SCHLUESSEL", 2, false},
                 {"VDA_WERK_KUNDE", 3, false}, {"VDA_LIEFERANTEN_NR", 9, false},
                 {"VDA_ZEICHEN_DES_KUNDEN_LAB", 4, false}, {"VDA_WAREN_EMPFAENGER_NR", 12, false},
                 {"VDA_LAGERORT_KUNDE", 10, false}, {"VDA_VERBRAUCHS_STELLE", 14, false},
                 {"VDA_ABRUF_NR", 14, false}, {"VDA_DOKUMENT_NR_KUNDE", 14, false}}},
        {"714", {{"VDA_SACH_NR_KUNDE", 22, false}, {"VDA_SACH_NR_LIEFERANT", 22, false},
                 {"VDA_URSPRUNGS_LAND", 3, true}, {"VDA_LIEFERMENGE_1", 13, true}, {"VDA_MENGEEINHEIT_1", 2, false},
                 {"VDA_LIEFERMENGE_2", 13, true}, {"VDA_MENGEEINHEIT_2", 2, false},
                 {"VDA_UMSATZ_STEUER_SATZ", 3, true}, {"VDA_POSITIONS_NR_LIEFERSCHEIN", 3, true},
                 {"VDA_VERWENDUNGS_SCHLUESSEL", 1, false}, {"VDA_ZOLL_GUT", 1, false},
                 {"VDA_PRAEFERENZ_STATUS", 1, false}, {"VDA_ABRUF_SCHLUESSEL", 1, false},
                 {"VDA_CHARGEN_NR", 15, false}, {"VDA_GEFAEHRLICHE_STOFFE_SCHL", 8, false},
                 {"VDA_BESTANDS_STATUS", 1, false}, {"VDA_GEAENDERTE_AUSF_SCHL", 1, false}}},
        {"715", {{"VDA_PACKMITTEL_NR_KUNDE", 22, false}, {"VDA_PACKMITTEL_NR_NR_LIEFERANT", 22, false},
                 {"VDA_ANZAHL_PACKMITTEL", 4, true}, {"VDA_FUELL_MENGE", 13, true}, {"VDA_STAPEL_FAKTOR", 1, true},
                 {"VDA_POSITIONS_NR_LIEFERSCHEIN", 3, true}, {"VDA_PACK_STUECK_NR_VON", 9, false},
                 {"VDA_PACK_STUECK_NR_BIS", 9, false}, {"VDA_LABEL_KENNUNG", 1, false},
                 {"VDA_VERPACKUNGS_KENNUNG", 5, false}, {"VDA_VERPACKUNGS_MASS_STRING", 12, false}}},
        {"719", {{"VDA_ZAEHLER_SATZART_711", 7, true}, {"VDA_ZAEHLER_SATZART_712", 7, true},
                 {"VDA_ZAEHLER_SATZART_713", 7, true}, {"VDA_ZAEHLER_SATZART_714", 7, true},
                 {"VDA_ZAEHLER_SATZART_715", 7, true}, {"VDA_ZAEHLER_SATZART_716", 7, true},
                 {"VDA_ZAEHLER_SATZART_717", 7, true}, {"VDA_ZAEHLER_SATZART_718", 7, true},
                 {"VDA_ZAEHLER_SATZART_719", 7, true}}},
        {"811", {{"VDA_KUNDEN_NR", 9, false}, {"VDA_LIEFERANTEN_NR", 9, false}, {"VDA_UEBERTRAGUNGSNR_ALT", 5, true},
                 {"VDA_UEBERTRAGUNGSNR_NEU", 5, true}, {"VDA_UEBERTRAGUNGS_DATUM", 6, false},
                 {"VDA_UST_ID_NR_EMPFAENGER", 20, false}, {"VDA_UST_ID_NUMMER", 20, false}}},
        {"812", {{"VDA_RECHNUNGS_NR", 8, false}, {"VDA_RECHNUNGS_DATUM", 6, false},
                 {"VDA_UMSATZ_STEUERBETRAG", 11, true}, {"VDA_RECHNUNGS_ENDWERT", 12, true},
                 {"VDA_ENTGELD", 12, true}, {"VDA_UMSATZ_STEUERSATZ", 3, true}, {"VDA_WAEHRUNGS_EINHEIT", 3, true},
                 {"VDA_REFERENZ_NR", 2, false}, {"VDA_WERK_KUNDE", 3, false}}},
        {"813", {{"VDA_LIEFERSCHEIN_NR", 8, true}, {"VDA_VERSAND_DATUM", 6, false}, {"VDA_ABLADE_STELLE", 5, false},
                 {"VDA_VERSAND_ART", 2, false}, {"VDA_ZEICHEN_BESTELLERS", 5, false},
                 {"VDA_ABSCHLUSS_BESTELL_NR", 12, false}, {"VDA_VERSAND_KOSTEN", 9, true},
                 {"VDA_VERPACKUNGS_KOSTEN", 9, true}}},
        {"814", {{"VDA_SACH_NR_KUNDE", 22, false}, {"VDA_SACH_NR_LIEFERANT", 22, false},
                 {"VDA_LIEFERMENGE", 13, true}, {"VDA_PREIS_EINHEIT", 2, false}, {"VDA_EINZEL_PREIS", 12, true},
                 {"VDA_GESAMT_PREIS", 12, true}, {"VDA_URSPRUNGS_LAND", 3, true}, {"VDA_PROZENT_VORLEISTUNG", 3, true},
                 {"VDA_UMSATZSTEUERRAEFERENZEN", 1, false}, {"VDA_HANDELSPRAEFERENZEN", 1, false}}},
        {"819", {{"VDA_ZAEHLER_SATZART_811", 7, true}, {"VDA_ZAEHLER_SATZART_812", 7, true},
                 {"VDA_ZAEHLER_SATZART_813", 7, true}, {"VDA_ZAEHLER_SATZART_814", 7, true},
                 {"VDA_ZAEHLER_SATZART_819", 7, true}, {"VDA_SUM_RECHNUNG_ENDWERTE", 13, true},
                 {"VDA_SUM_ENTGELD_1", 13, true}, {"VDA_SUM_UMSATZ_ST_BETRAG_1", 11, true},
                 {"VDA_UMSATZSTEUER_SATZ_1", 3, true}, {"VDA_SUM_ENTGELD_2", 13, true},
                 {"VDA_SUM_UMSATZ_ST_BETRAG_2", 11, true}, {"VDA_UMSATZSTEUER_SATZ_2", 3, true}}},
        {"511", {{"VDA_KUNDENNR", 9, false}, {"VDA_LIEFERANTENNR", 9, false}, {"VDA_UEBERTRAGUNGSNR_ALT", 5, true},
                 {"VDA_UEBERTRAGUNGSNR_NEU", 5, true}, {"VDA_UEBETRAGUNGSDATUM", 6, false},
                 {"VDA_DATUMNULLSTELLUNG", 6, false}}},
        {"512", {{"VDA_WERKKUNDE", 3, false}, {"VDA_LIEFERABRUFNR_NEU", 9, false},
                 {"VDA_LIEFERABRUFDAT_NEU", 6, false}, {"VDA_LIEFERABRUFNR_ALT", 9, false},
                 {"VDA_LIEFERABRUFDAT_ALT", 6, false}, {"VDA_SACHNR_KUNDE", 22, false},
                 {"VDA_SACHNR_LIEFERANT", 22, false}, {"VDA_BESTELLNR", 12, false}, {"VDA_ABLADESTELLE", 5, false},
                 {"VDA_ZEICHENKUNDE", 4, false}, {"VDA_MENGEEINHEIT", 2, false}, {"VDA_INTERVALL", 1, false},
                 {"VDA_FERTIGUNGSFREIGABE", 1, false}, {"VDA_MATERIALFREIGABE", 1, false},
                 {"VDA_VERWENDUNGSSCHL", 1, false}, {"VDA_KONTIERUNGSSCHL", 7, false}, {"VDA_LAGERORT", 7, false}}},
        {"513", {{"VDA_ERFDATLETZTEING", 6, false}, {"VDA_LIEFNRLETZTEING", 8, false},
                 {"VDA_LIEFDATLETZTEING", 6, false}, {"VDA_MENGELETZTEING", 12, true},
                 {"VDA_EINGFORTZAHL", 10, true}, {"ABRUF_1_DATUM", 6, false}, {"ABRUF_1_MENGE", 9, true},
                 {"ABRUF_2_DATUM", 6, false}, {"ABRUF_2_MENGE", 9, true}, {"ABRUF_3_DATUM", 6, false},
                 {"ABRUF_3_MENGE", 9, true}, {"ABRUF_4_DATUM", 6, false}, {"ABRUF_4_MENGE", 9, true},
                 {"ABRUF_5_DATUM", 6, false}, {"ABRUF_5_MENGE", 9, true}}},
        {"514", {{"ABRUF_1_DATUM", 6, false}, {"ABRUF_1_MENGE", 9, true}, {"ABRUF_2_DATUM", 6, false},
                 {"ABRUF_2_MENGE", 9, true}, {"ABRUF_3_DATUM", 6, false}, {"ABRUF_3_MENGE", 9, true},
                 {"ABRUF_4_DATUM", 6, false}, {"ABRUF_4_MENGE", 9, true}, {"ABRUF_5_DATUM", 6, false},
                 {"ABRUF_5_MENGE", 9, true}, {"ABRUF_6_DATUM", 6, false}, {"ABRUF_6_MENGE", 9, true},
                 {"ABRUF_7_DATUM", 6, false}, {"ABRUF_7_MENGE", 9, true}, {"ABRUF_8_DATUM", 6, false},
                 {"ABRUF_8_MENGE", 9, true}}},
        {"517", {{"VDA_SACHNRKDPACK", 22, false}, {"VDA_SACHNRLIEFPACK", 22, false}, {"VDA_FASSUNGSVERM", 7, true}}},
        {"518", {{"TEXT_1", 40, false}, {"TEXT_2", 40, false}, {"TEXT_3", 40, false}}},
        {"519", {{"VDA_ZAHELER_511", 7, true}, {"VDA_ZAHELER_512", 7, true}, {"VDA_ZAHELER_513", 7, true},
                 {"VDA_ZAHELER_514", 7, true}, {"VDA_ZAHELER_517", 7, true}, {"VDA_ZAHELER_518", 7, true},
                 {"VDA_ZAHELER_519", 7, true}, {"VDA_ZAHELER_515", 7, true}}},
    };
    return l;
}

} // namespace

// An unknown record type is no error but gives an empty list. That includes types such as 716 or
// 515, which have a counter field in 719 or 519 but no layout of their own.
const QList<TVdaFeld>& vdaFelder(const QString& Satzart)
{
    // Static because the function returns a reference, which a local list would not outlive.
    static const QList<TVdaFeld> keine;
    const auto it = layouts().constFind(Satzart);
    return it == layouts().cend() ? keine : *it;
}

// The version is not part of the layouts; its column name is derived, so "711" gives
// VDA_VERSION_711.
QString vdaVersionsspalte(const QString& Satzart)
{
    return QStringLiteral("VDA_VERSION_") + Satzart;
}

// Builds one record of 128 characters without a line end. A column that Zeile lacks raises no
// error: it is written as zeros or blanks, depending on the field. For an unknown type the result
// is the type, the version and blanks.
QString vdaSatz(const QString& Satzart, const QVariantMap& Zeile)
{
    // The prefix must be exactly five characters, because vdaLesen() starts the fields at offset
    // 5. Version 3 becomes "03" and a missing one "00". The 2 is a minimum width, so Satzart has
    // to have three characters and the version at most two digits.
    QString s = Satzart + QStringLiteral("%1").arg(Zeile.value(vdaVersionsspalte(Satzart)).toInt(), 2, 10, QLatin1Char('0'));
    for (const TVdaFeld& f : vdaFelder(Satzart)) {
        const QVariant v = Zeile.value(QLatin1String(f.Spalte));
        if (f.Zahl) {
            // Rounds to a whole number, halves away from zero, so 12.5 becomes 13. No scaling for
            // decimal places happens here. Null or text that is not a number counts as 0.
            const qint64 n = qint64(std::llround(v.toDouble()));
            // Negative values become 0, since a minus sign would take up a digit's place. The
            // width in arg() only pads, so right() keeps the field at its size by dropping leading
            // digits: with width 5, 42 gives 00042 and 123456 gives 23456.
            s += QStringLiteral("%1").arg(qMax<qint64>(n, 0), f.Breite, 10, QLatin1Char('0')).right(f.Breite);
        } else {
            // leftJustified() does not shorten by default, so left() has to cut first or a long
            // text would push the later fields out of place. With width 3, "2" gets two blanks and
            // "Werk" becomes "Wer".
            s += v.toString().left(f.Breite).leftJustified(f.Breite, QLatin1Char(' '));
        }
    }
    // The longest layouts, 514 and 518, have 120 characters of fields and reach 125 with the
    // prefix, so the padding does the work here. A layout of more than 123 characters would lose
    // its end.
    return s.leftJustified(128, QLatin1Char(' ')).left(128);
}

// Reverses vdaSatz() except for the version, which is stored under VERSION and not under the name
// from vdaVersionsspalte(). Passing the result straight back to vdaSatz() would therefore write
// version 00.
QVariantMap vdaLesen(const QString& Satz)
{
    QVariantMap z;
    const QString art = Satz.left(3);
    z.insert(QStringLiteral("SATZART"), art);
    z.insert(QStringLiteral("VERSION"), Satz.mid(3, 2).toInt());
    // Skips three characters of type and two of version. In a 711 the fields then start at 5, 14,
    // 23 and so on, following the widths 9, 9 and 5.
    int pos = 5;
    for (const TVdaFeld& f : vdaFelder(art)) {
        // Beyond the end of a short line mid() gives an empty string, so the remaining fields are
        // still entered, as 0 or empty text.
        const QString t = Satz.mid(pos, f.Breite);
        pos += f.Breite;
        // Numbers are read in base 10 despite leading zeros, so 00042 gives 42. A blank or
        // unreadable number also gives 0 and cannot be told from a real zero afterwards. In texts,
        // trimmed() removes blanks at the front as well as the padding.
        if (f.Zahl)
            z.insert(QLatin1String(f.Spalte), t.trimmed().toLongLong());
        else
            z.insert(QLatin1String(f.Spalte), t.trimmed());
    }
    return z;
}

} // namespace edidienst
