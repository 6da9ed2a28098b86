/*
 * Supplies the database rows and the check for a test of incoming EDI orders. One function returns
 * the inserts that set up verify rules and field mappings, another the text the stored order lines
 * should give, and a third the query that renders EDI_IN_ORDERS in that same text form. The
 * inserts have to run before the order file is processed, the query afterwards. A changed mapping
 * can therefore need a matching change in the expected text.
 */
#pragma once
// The verify rules and field mappings of partner 3 ("XYZ", customer 20001)
// for the order file daten/orders_xyz.edi, and a second partner whose rule
// that file does not meet.
#include <QString>
#include <QStringList>

namespace mv::testing {

inline QStringList ordersRegeln()
{
    // Rows come after the rows they refer to, such as partner 5 before verify row 11. Partner 3 is
    // not inserted here and has to exist already. Data rows 1 and 3 want different values at the
    // same path /UNB/2/1, so one file cannot meet both.
    QStringList s{
        QStringLiteral("insert into EDI_PARTNER (NUMMER, PARTNER_KZ, PARTNER_NUMMER, FTP_NAME, EDI_FORMAT) values (5, 'K', "
                       "20002, 'QRS', 'EDI')"),
        QStringLiteral("insert into EDI_PARTNER_VERIFY (NUMMER, NUMMER_PARTNER, TYP_NR) values (10, 3, 1000)"),
        QStringLiteral("insert into EDI_PARTNER_VERIFY (NUMMER, NUMMER_PARTNER, TYP_NR) values (11, 5, 1000)"),
        QStringLiteral("insert into EDI_VERIFY_DATEN (NUMMER, NUMMER_VERIFY, JSON_PFAD, VERIFY_WERT) values (1, 10, "
                       "'/UNB/2/1', 'XYZ')"),
        QStringLiteral("insert into EDI_VERIFY_DATEN (NUMMER, NUMMER_VERIFY, JSON_PFAD, VERIFY_WERT) values (2, 10, "
                       "'/UNH/2/1', 'ORDERS')"),
        QStringLiteral("insert into EDI_VERIFY_DATEN (NUMMER, NUMMER_VERIFY, JSON_PFAD, VERIFY_WERT) values (3, 11, "
                       "'/UNB/2/1', 'QRS')"),
        // a removed rule of the second partner that the file would meet
        QStringLiteral("insert into EDI_VERIFY_DATEN (NUMMER, NUMMER_VERIFY, JSON_PFAD, VERIFY_WERT, SY_GELOESCHT) values "
                       "(4, 11, '/UNH/2/1', 'ORDERS', 'J')"),
        QStringLiteral("insert into EDI_VDA_ODETTE_DIR (NUMMER, TYP, KUNDENNR, VERZEICHNIS, TYP_NR, EXTENSION) values (20, "
                       "'E', '20001', 'orders', 1000, 'edi')"),
    };
    // The number after /Positionen does not tie a value to that position: the price path names 2,
    // yet the two expected lines have their own prices, 2.50 and 12.75.
    const char* mappings[][3] = {
        {"EDI_AUFSTAMM_BESTELLNR", "JSON", "/BGM/2"},
        {"EDI_KND_KUNDENNR", "JSON", "/NAD_BY/2/1"},
        {"EDI_KND_NAME", "JSON", "/nad_by/4"},
        {"EDI_KND_SUCHNAME", "CONST", "XYZ"},
        {"EDI_LIEF_NAME", "JSON", "/NAD_DP/4"},
        {"EDI_LIEF_STRASSE", "JSON", "/NAD_DP/5"},
        {"EDI_LIEF_ORT", "JSON", "/NAD_DP/6"},
        {"EDI_LIEF_PLZ", "JSON", "/NAD_DP/8"},
        {"EDI_LIEF_LAND", "JSON", "/NAD_DP/9"},
        {"EDI_BEMERKUNG", "JSON", "/FTX_AAI/4"},
        {"EDI_AUFPOS_RFF_MK", "JSON", "/RFF_CT/1/2"},
        {"EDI_AUFPOS_NUMMER", "JSON", "/Positionen/1/LIN/1"},
        {"EDI_AUFPOS_ARTIKEL_NR", "JSON", "/Positionen/1/LIN/3/1"},
        {"EDI_AUFPOS_ARTIKEL_BEZ", "JSON", "/Positionen/1/IMD_F/3/4"},
        {"EDI_AUFPOS_BEST_MENGE", "JSON", "/Positionen/1/QTY_21/1/2"},
        {"EDI_AUFPOS_BEST_MENGEINHEIT_TXT", "JSON", "/Positionen/1/QTY_21/1/3"},
        {"EDI_AUFPOS_LIEF_DATUM", "JSON", "/Positionen/1/DTM_2/1/2"},
        {"EDI_AUFPOS_EINZEL_PREIS", "JSON", "/Positionen/2/PRI_AAA/1/2"},
        {"EDI_AUFPOS_PREIS_MENGE", "JSON", "/Positionen/1/PRI_AAA/1/5"},
        // never run by the service
        {"EDI_AP_NAME", "SQL", "select first 1 NAME from KUNDEN"},
    };
    int nr = 1;
    // The three texts go in through one arg() call, so a percent sign in a mapping is not taken
    // for a placeholder. Nothing is escaped, so a single quote in the table would have to be
    // doubled.
    for (const auto& m : mappings)
        s << QStringLiteral("insert into EDI_MAPPING_DATEN (NUMMER, NUMMER_VERIFY, FELDNAME_MV, MAPPING_TYP, MAPPING) values "
                            "(%1, 10, '%2', '%3', '%4')")
                 .arg(nr++)
                 .arg(QLatin1String(m[0]), QLatin1String(m[1]), QLatin1String(m[2]));
    return s;
}

// the incoming order lines the file gives with these rules
inline QString ordersZeilenErwartet()
{
    return QStringLiteral(
        "1|K-77|Winkel 40+2|250.00|PCE|2027-03-10|2.50|100.00|PO-4711|20001|XYZ GmbH|XYZ|XYZ Werk 2|Werkstr. 5|Ulm|89079|DE|"
        "Bitte Lieferschein beilegen|MK-77|500\n"
        "2|K-88|-|10.00|PCE|2027-03-12|12.75|-|PO-4711|20001|XYZ GmbH|XYZ|XYZ Werk 2|Werkstr. 5|Ulm|89079|DE|"
        "Bitte Lieferschein beilegen|MK-77|500");
}

// the statement that reads the lines as ordersZeilenErwartet() shows them
inline QString ordersZeilenAbfrage()
{
    // A null in a concatenation makes the whole line null, and list() skips nulls, so an unfilled
    // column without coalesce shows up as a missing line. EDI_AP_NAME follows STATUS_NR without a
    // separator: had its SQL mapping been run, a name would stand right after 500.
    return QStringLiteral(
        "select list(z, ascii_char(10)) from (select EDI_AUFPOS_NUMMER || '|' || EDI_AUFPOS_ARTIKEL_NR || '|' || "
        "coalesce(cast(EDI_AUFPOS_ARTIKEL_BEZ as varchar(100)), '-') || '|' || cast(EDI_AUFPOS_BEST_MENGE as numeric(12, 2)) || '|' || "
        "EDI_AUFPOS_BEST_MENGEINHEIT_TXT || '|' || cast(cast(EDI_AUFPOS_LIEF_DATUM as date) as varchar(10)) || '|' || "
        "cast(EDI_AUFPOS_EINZEL_PREIS as numeric(12, 2)) || '|' || coalesce(cast(cast(EDI_AUFPOS_PREIS_MENGE as numeric(12, 2)) as varchar(20)), '-') || '|' || "
        "EDI_AUFSTAMM_BESTELLNR || '|' || EDI_KND_KUNDENNR || '|' || EDI_KND_NAME || '|' || EDI_KND_SUCHNAME || '|' || "
        "EDI_LIEF_NAME || '|' || EDI_LIEF_STRASSE || '|' || EDI_LIEF_ORT || '|' || EDI_LIEF_PLZ || '|' || EDI_LIEF_LAND "
        "|| '|' || cast(EDI_BEMERKUNG as varchar(100)) || '|' || EDI_AUFPOS_RFF_MK || '|' || STATUS_NR || "
        "coalesce(EDI_AP_NAME, '') as z from EDI_IN_ORDERS order by EDI_AUFPOS_NUMMER)");
}

} // namespace mv::testing
