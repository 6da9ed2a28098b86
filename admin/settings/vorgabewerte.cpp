/*
 * Holds the built-in rows of the settings lists and adds those that an open dataset lacks. Each of
 * the three case lists is described by one TVorgangsliste, so Vorgaben_Pruefen, Vorgang_Pruefen
 * and Vorgang_Neu work from that description without naming a table. Barcode types have their own
 * list and their own check, which also corrects a display name. The checks look a value up in the
 * dataset passed in, append and post what is missing, and leave the commit to the caller. The
 * lists are static, built on first use and handed out by reference.
 */
#include "admin/settings/vorgabewerte.h"

#include "core/data/datenzugriff.h"
#include "platform/db/dataset.h"
#include "platform/db/types.h"

namespace Vorgabewerte {

const TVorgangsliste& Status()
{
    // The members are filled by position and the first three are all QString, so a swapped pair
    // would still compile. "J" marks Erledigt and Abgelehnt as done; Vorgang_Pruefen writes this
    // flag over the "N" that Vorgang_Neu sets.
    static const TVorgangsliste l{QStringLiteral("VORGANG_STATUS"),
                                  QStringLiteral("STATUS"),
                                  QStringLiteral("SP_GEN_VORGANG_STATUS_ID"),
                                  {{QStringLiteral("Offen"), QStringLiteral("N")},
                                   {QStringLiteral("In Bearbeitung"), QStringLiteral("N")},
                                   {QStringLiteral("In Rücksprache"), QStringLiteral("N")},
                                   {QStringLiteral("Erledigt"), QStringLiteral("J")},
                                   {QStringLiteral("Abgelehnt"), QStringLiteral("J")}},
                                  QStringLiteral("Select vs.* from vorgang_status vs order by vs.status")};
    return l;
}

const TVorgangsliste& Typen()
{
    // The second half of each pair stays empty because these rows have no done flag;
    // Vorgang_Pruefen then leaves the column VORGANG_ERLEDIGT_SETZEN alone.
    static const TVorgangsliste l{QStringLiteral("VORGANG_TYP"),
                                  QStringLiteral("TYP"),
                                  QStringLiteral("SP_GEN_VORGANG_TYP_ID"),
                                  {{QStringLiteral("Allgemein"), {}},
                                   {QStringLiteral("Anfrage"), {}},
                                   {QStringLiteral("Angebot"), {}},
                                   {QStringLiteral("Bestellung"), {}},
                                   {QStringLiteral("Auftrag"), {}}},
                                  QStringLiteral("Select vt.* from vorgang_typ vt order by vt.Typ")};
    return l;
}

const TVorgangsliste& Erfassungsarten()
{
    // The name column is TYP_ERFASSUNG here and not TYP, which is why the checks take the column
    // from Namensfeld instead of a fixed name.
    static const TVorgangsliste l{
        QStringLiteral("VORGANG_TYP_ERFASSUNG"),
        QStringLiteral("TYP_ERFASSUNG"),
        QStringLiteral("SP_GEN_VORGANG_TYP_ERFASSUNG_ID"),
        {{QStringLiteral("Allgemein"), {}},
         {QStringLiteral("E-Mail"), {}},
         {QStringLiteral("Fax"), {}},
         {QStringLiteral("Brief/Post"), {}},
         {QStringLiteral("Telefon"), {}}},
        QStringLiteral("Select vte.* from vorgang_typ_erfassung vte order by vte.typ_erfassung")};
    return l;
}

// Expects Liste to stand on a row being inserted, as after append(). It neither sets the name nor
// posts, and it asks the procedure for a number on every call, so a caller tests NUMMER first if
// the row may already have one.
void Vorgang_Neu(mv::db::DataSet& Liste, const TVorgangsliste& Art, mv::db::Transaction* t)
{
    Liste.fieldByName(QStringLiteral("NUMMER")).setAsInteger(datenzugriff::naechsteNummer(t, Art.Prozedur));
    Liste.fieldByName(QStringLiteral("GELOESCHT")).setAsString(QStringLiteral("N"));
    // Only the status list has a done flag, so a dataset without the column is passed over; a new
    // status starts as not done.
    if (mv::db::Field* f = Liste.findField(QStringLiteral("VORGANG_ERLEDIGT_SETZEN")))
        f->setAsString(QStringLiteral("N"));
}

// Works on the caller's open dataset and moves its cursor. An error from the number, a field or
// the post reaches the caller after the unfinished row has been dropped.
bool Vorgang_Pruefen(mv::db::DataSet& Liste, const TVorgangsliste& Art, mv::db::Transaction* t,
                     const QString& Name, const QString& Erledigt)
{
    // A stored "offen" counts as "Offen": nothing is added and its spelling and flag stay as the
    // user left them.
    if (Liste.locate(Art.Namensfeld, Name, int(mv::db::LocateOption::CaseInsensitive)))
        return false;
    Liste.append();
    try {
        // A row that already has its number after append() keeps it, so no second one is drawn;
        // the presets are then skipped as well, since Vorgang_Neu sets both.
        if (Liste.fieldByName(QStringLiteral("NUMMER")).isNull())
            Vorgang_Neu(Liste, Art, t);
        Liste.fieldByName(Art.Namensfeld).setAsString(Name);
        // Must come after Vorgang_Neu, whose preset "N" would otherwise overwrite a "J".
        if (!Erledigt.isEmpty())
            Liste.fieldByName(QStringLiteral("VORGANG_ERLEDIGT_SETZEN")).setAsString(Erledigt);
        Liste.post();
    } catch (...) {
        // The dataset stays open for the caller, so a half-filled row must not remain in it. The
        // state is tested first because cancel only makes sense while a row is still being edited.
        if (Liste.isEditing())
            Liste.cancel();
        throw;
    }
    return true;
}

// Each default is posted on its own, so when one fails the exception ends the loop and the rows
// posted before it stay in the caller's transaction. An empty status list gives 5, one that holds
// only "offen" gives 4, and a second run gives 0.
int Vorgaben_Pruefen(mv::db::DataSet& Liste, const TVorgangsliste& Art, mv::db::Transaction* t)
{
    int neu = 0;
    for (const auto& [name, erledigt] : Art.Vorgaben)
        neu += Vorgang_Pruefen(Liste, Art, t, name, erledigt) ? 1 : 0;
    return neu;
}

const QList<QPair<QString, QString>>& Barcodetypen()
{
    // The lambda runs once, on the first call, and turns the plain character table into Qt strings
    // in table order. The texts go through QLatin1String, so an entry outside Latin-1 would need
    // another conversion.
    static const QList<QPair<QString, QString>> l = [] {
        static const char* const t[][2] = {
            {"syCode11", "Code 11"},
            {"syStandardCode2Of5", "Standard Code 2 of 5"},
            {"syInterleaved2Of5", "Interleaved 2 of 5"},
            {"syCode2Of5IATA", "Code 2 of 5 IATA"},
            {"syCode2Of5DataLogic", "Code 2 of 5 Data Logic"},
            {"syCode2Of5Industrial", "Code 2 of 5 Industrial"},
            {"syCode3Of9", "Code 3 of 9 (Code 39)"},
            {"syExtendedCode3Of9", "Extended Code 3 of 9 (Code 39+)"},
            {"syEAN", "EAN"},
            {"syGS1_128", "GS1-128"},
            {"syCodabar", "Codabar"},
            {"syCode128", "Code 128 (automatic subset switching)"},
            {"syDeutschePostLeitcode", "Deutshe Post Leitcode"},
            {"syDeutschePostIdentcode", "Deutshe Post Identcode"},
            {"syCode16K", "Code 16K"},
            {"syCode49", "Code 49"},
            {"syCode93", "Code 93"},
            {"syFlattermarken", "Flattermarken"},
            {"syGS1_DataBar14", "GS1 DataBar-14"},
            {"syGS1_DataBarLimited", "GS1 DataBar Limited"},
            {"syGS1_DataBarExpanded", "GS1 DataBar Expanded"},
            {"syTelepenAlpha", "Telepen Alpha"},
            {"syUPCA", "UPC A"},
            {"syUPCE", "UPC E"},
            {"syPostNet", "PostNet"},
            {"syMsiPlessey", "MSI Plessey"},
            {"syFIM", "FIM"},
            {"syLOGMARS", "LOGMARS"},
            {"syPharmacodeOneTrack", "Pharmacode One-Track"},
            {"syPZN", "PZN"},
            {"syPharmacodeTwoTrack", "Pharmacode Two-Track"},
            {"syPDF417", "PDF417"},
            {"syPDF417Truncated", "PDF417 Truncated"},
            {"syMaxicode", "Maxicode"},
            {"syQRCode", "QR Code"},
            {"syCode128SubsetB", "Code 128 (Subset B)"},
            {"syAustraliaPostStandardCustomer", "Australia Post Standard Customer"},
            {"syAustraliaPostReplyPaid", "Australia Post Reply Paid"},
            {"syAustraliaPostRouting", "Australia Post Routing"},
            {"syAustraliaPostRedirection", "Australia Post Redirection"},
            {"syISBN", "ISBN (EAN-13 with verification stage)"},
            {"syRoyalMail4State", "Royal Mail 4 State (RM4SCC)"},
            {"syDataMatrix", "Data Matrix"},
            {"syEAN14", "EAN-14"},
            {"syCodaBlockF", "Coda Block F"},
            {"syNVE18", "NVE-18"},
            {"syJapanesePost", "Japanese Post"},
            {"syKoreaPost", "Korea Post"},
            {"syGS1_DataBar14Stacked", "GS1 DataBar-14 Stacked"},
            {"syGS1_DataBar14Omnidirectional", "GS1 DataBar-14 Stacked Omnidirectional"},
            {"syGS1_DataBarExpandedStacked", "GS1 DataBar Expanded Stacked"},
            {"syPLANET", "PLANET"},
            {"syMicroPDF417", "MicroPDF417"},
            {"syUSPSOneCode", "USPS OneCode"},
            {"syPlesseyCode", "Plessey Code"},
            {"syTelepenNumeric", "Telepen Numeric"},
            {"syITF14", "ITF-14"},
            {"syDutchPostKIXCode", "Dutch Post KIX Code"},
            {"syAztecCode", "Aztec Code"},
            {"syDAFTCode", "DAFT Code"},
            {"syMicroQRCode", "Micro QR Code"},
            {"syHIBC_Code128", "HIBC Code 128"},
            {"syHIBC_Code39", "HIBC Code 39"},
            {"syHIBC_DataMatrix", "HIBC Data Matrix"},
            {"syHIBC_QRCode", "HIBC QR Code"},
            {"syHIBC_PDF417", "HIBC PDF417"},
            {"syHIBC_MicroPDF417", "HIBC MicroPDF417"},
            {"syHIBC_BlockF", "HIBC Block F"},
            {"syHIBC_AztecCode", "HIBC Aztec Code"},
            {"syAztecRunes", "Aztec Runes"},
            {"syCode32", "Code 32"},
            {"syCompositeEAN", "Composite Symbol with EAN linear component"},
            {"syCompositeGS1_128", "Composite Symbol with GS1-128 linear component"},
            {"syCompositeGS1_DataBar14", "Composite Symbol with GS1 DataBar-14 linear component"},
            {"syCompositeGS1_DataBarLimited", "Composite Symbol with GS1 DataBar Limited component"},
            {"syCompositeGS1_DataBarExtended", "Composite Symbol with GS1 DataBar Extended component"},
            {"syCompositeUPCA", "Composite Symbol with UPC A linear component"},
            {"syCompositeUPCE", "Composite Symbol with UPC E linear component"},
            {"syCompositeGS1_DataBar14Stacked", "Composite Symbol with GS1 DataBar-14 Stacked component"},
            {"syCompositeGS1_DataBar14Omnidirectional",
             "Composite Symbol with GS1 DataBar-14 Stacked Omnidirectional component"},
            {"syCompositeGS1_DataBarExpandedStacked", "Composite Symbol with GS1 DataBar Expanded Stacked component"},
            {"syChannelCode", "Channel Code"},
            {"syCodeOne", "Code One"},
            {"syGridMatrix", "Grid Matrix"},
        };
        QList<QPair<QString, QString>> r;
        for (const auto& e : t)
            r.append({QLatin1String(e[0]), QLatin1String(e[1])});
        return r;
    }();
    return l;
}

// Ends in one of three ways: unchanged without a write, renamed, or appended. The two writing ways
// share the part from the name to the post, and ergebnis remembers which one was taken.
TPruefung Symbology_Pruefen(mv::db::DataSet& Liste, mv::db::Transaction* t, const QString& Symbology,
                            const QString& Name)
{
    TPruefung ergebnis = TPruefung::Vorhanden;
    if (Liste.locate(QStringLiteral("BARCODE_SYMBOLOGY"), Symbology, int(mv::db::LocateOption::CaseInsensitive))) {
        // The identifier is matched without regard to case but the name exactly, so "Ean" against
        // "EAN" is a rename. An equal name returns before edit(), which leaves the row untouched.
        if (Liste.fieldByName(QStringLiteral("BARCODE_NAME")).asString() == Name)
            return TPruefung::Vorhanden;
        Liste.edit();
        ergebnis = TPruefung::Umbenannt;
    } else {
        Liste.append();
        ergebnis = TPruefung::Angelegt;
    }
    try {
        // Number and identifier are set for a new row only. A stored "SYEAN" that gets a new name
        // keeps its number and its spelling.
        if (ergebnis == TPruefung::Angelegt) {
            if (Liste.fieldByName(QStringLiteral("NUMMER")).isNull())
                Liste.fieldByName(QStringLiteral("NUMMER"))
                    .setAsInteger(datenzugriff::naechsteNummer(t, QStringLiteral("SP_GEN_BARCODE_SYMBOLOGY_ID")));
            Liste.fieldByName(QStringLiteral("BARCODE_SYMBOLOGY")).setAsString(Symbology);
        }
        Liste.fieldByName(QStringLiteral("BARCODE_NAME")).setAsString(Name);
        Liste.post();
    } catch (...) {
        // Takes back the appended row or the changed name, so that the caller's dataset is not
        // left in edit state when the error is passed on.
        if (Liste.isEditing())
            Liste.cancel();
        throw;
    }
    return ergebnis;
}

} // namespace Vorgabewerte
