// The own company's EDI row.
#include "interfaces/edi/fenster/fedifirmastamm.h"

#include "core/data/datenzugriff.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/globals.h"
#include "core/launcher/formuebergabe.h"
#include "interfaces/edi/daten/dmedi.h"
#include "platform/db/dataset.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/vcl/dbedit.h"
#include "platform/vcl/messages.h"

// Edits the one EDI_STAMM row of the own company in a window built on TFSatzfenster. The
// constructor names table, key and generator and then adds the fields, FormCreate looks up which
// row to open, and Neu_Vorbelegen fills in the country of a new one. Pruefen decides whether the
// input is accepted: it asks for administrator mode first and then brings the FTP name into its
// stored form.
TFEDI_Firma_Stamm::TFEDI_Firma_Stamm(QWidget* owner) : TFSatzfenster(owner)
{
    Satz_Einrichten(QStringLiteral("TFEDI_Firma_Stamm"), QStringLiteral("EDI-Firmendaten"), QStringLiteral("EDI_STAMM"),
                    QStringLiteral("NUMMER"), QStringLiteral("GEN_EDI_STAMM_ID"));
    setCaption(QStringLiteral("EDI-Fimen-Stammdaten"));
    ed_FTP_Name = Feld(QStringLiteral("FTP_NAME"), QStringLiteral("FTP-Name"));
    ed_FTP_Name->setObjectName(QStringLiteral("DBEdit_FTP_Name"));
    ed_FTP_Name->setMaxLength(20);
    const struct {
        const char* feld;
        const char* titel;
        const char* name;
    } felder[] = {{"NAME_1", "Name", "DBEdit_Name_1"},         {"NAME_2", "Bezeichnung", "DBEdit_Name_2"},
                  {"NAME_3", "", "DBEdit_Name_3"},             {"STRASSE_1", "Straße", "DBEdit_Strasse_1"},
                  {"STRASSE_2", "", "DBEdit_Strasse_2"},       {"LAND", "Land / Land (ISO)", "DBEdit_Land"},
                  {"LAND_ISO", "", "DBEdit_Land_ISO"},         {"PLZ", "PLZ", "DBEdit_PLZ"},
                  {"ORT", "Ort", "DBEdit_Ort"}};
    // An empty title marks a field that continues the one before it, such as LAND_ISO after LAND.
    // The titles hold umlauts and are therefore read as UTF-8.
    for (const auto& f : felder)
        Feld(QLatin1String(f.feld), QString::fromUtf8(f.titel))->setObjectName(QLatin1String(f.name));
}

void TFEDI_Firma_Stamm::FormCreate()
{
    // the one row (a new one while there is none): the window's own key
    QString nummer;
    if (_dataGlobal) {
        try {
            // Should there be several rows, the one with the lowest number above 0 is taken; with
            // none the number stays empty.
            nummer = datenzugriff::festLesen(datenzugriff::gebunden(ta_Satz), QStringLiteral("select first(1) NUMMER from EDI_STAMM "
                                                                                  "where NUMMER > 0 order by NUMMER"))
                         .toString();
        } catch (const std::exception&) {
            // unreadable: the window starts a new row
        }
    }
    // The key has to be bound before the base class runs its FormCreate, so that the window opens
    // on this row.
    _Formularschluessel_Binden(this, TFormularSchluessel(nummer));
    TFSatzfenster::FormCreate();
}

void TFEDI_Firma_Stamm::Neu_Vorbelegen(mv::db::DataSet& Kopf)
{
    Kopf.fieldByName(QStringLiteral("LAND")).setAsString(QStringLiteral("D"));
    Kopf.fieldByName(QStringLiteral("LAND_ISO")).setAsString(QStringLiteral("DEU"));
}

bool TFEDI_Firma_Stamm::Pruefen()
{
    // A refusal is shown by _Ergebnis_Zeigen and ends the check before the name is looked at or
    // changed.
    if (!_Ergebnis_Zeigen(TDM_EDI::_Ist_Admin_Modus(), QStringLiteral("TFEDI_Firma_Stamm.Pruefen")))
        return false;
    mv::db::Field& feld = qry_Kopf->fieldByName(QStringLiteral("FTP_NAME"));
    // The rule is applied to the trimmed name in capitals, so " xyz-1 " is accepted and stored as
    // XYZ-1 and not turned down for its blanks.
    const QString ftp = feld.asString().trimmed().toUpper();
    if (!_EDI_FTP_Name_Gueltig(ftp)) {
        mv::vcl::messageDlg(QStringLiteral("Der FTP-Name darf nur die Zeichen A-Z, 0-9, \"_\" und \"-\" enthalten."),
                            mv::vcl::MsgType::Warning, mv::vcl::mbOK);
        return false;
    }
    // Compared with the raw text, so a name already in its stored form causes no further edit and
    // post.
    if (ftp != feld.asString()) {
        // stored in capitals, as files and the service name the company
        qry_Kopf->edit();
        feld.setAsString(ftp);
        qry_Kopf->post();
    }
    return true;
}
