// The transfer logs of the EDI service.
#include "interfaces/edi/fenster/fediprotokoll.h"

#include <QPushButton>

#include "components/grid/datalink.h"
#include "components/grid/dbgrid.h"
#include "core/data/dataglobal.h"
#include "core/data/datenzugriff.h"
#include "core/data/transaktionswaechter.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/forms/knopfzeile.h"
#include "core/schnittstellen/schnittstellen.h"
#include "interfaces/edi/daten/dmedi.h"
#include "interfaces/edi/fenster/fediviewer.h"
#include "interfaces/edi/fenster/edistatusfilter.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"

namespace {

// The descriptor feeds the shared window class with everything that differs for incoming
// transfers: table and alias, date column, sort order, preselected statuses, colour limits and the
// viewer page. The alias must match the one used in the sort expression, because the constructor
// builds the select with it. The letter E also decides which direction _Get_EDI_Daten reads.
const TFEDI_Transferprotokoll::TArt kEingang{
    "TFEDI_IN_Transferprotokoll",
    "EDI-Transferprotokoll (Eingang)",
    "Hier erhalten Sie eine Übersicht des EDI-Eingang. Wählen Sie links die gewünschten Filter-Optionen aus.",
    "EDI_TRANSFER_IN",
    "eti",
    "DATUM_EINGANG",
    "Datum Eingang",
    "eti.DATUM_EINGANG desc",
    "E",
    {0, 500, 580, 599},
    500,
    {599},
    590,
    3,
    "Eingang"};

// Outgoing transfers show DATUM_AUSGANG but sort by SY_ERSTELLT_AM, so the list order need not
// follow the visible date column.
const TFEDI_Transferprotokoll::TArt kAusgang{
    "TFEDI_OUT_Transferprotokoll",
    "EDI-Transferprotokoll (Ausgang)",
    "Hier erhalten Sie eine Übersicht des EDI-Ausgang. Wählen Sie links die gewünschten Filter-Optionen aus.",
    "EDI_TRANSFER_OUT",
    "eto",
    "DATUM_AUSGANG",
    "Datum Ausgang",
    "eto.SY_ERSTELLT_AM desc",
    "A",
    {0, 1100, 1150, 1199, 1200, 1220, 1299, 1500},
    1100,
    {1199, 1299},
    1590,
    1,
    "Ausgang"};

} // namespace

TFEDI_Transferprotokoll::TFEDI_Transferprotokoll(QWidget* owner, const TArt& Art) : TFListenfenster(owner), m_art(Art)
{
    const QString a = QLatin1String(Art.Alias);
    Liste_Einrichten(QLatin1String(Art.Klasse), QString::fromUtf8(Art.Titel), QString::fromUtf8(Art.Text));
    // Dropping the first letter turns TFEDI_IN_Transferprotokoll into the object name
    // FEDI_IN_Transferprotokoll.
    setObjectName(QLatin1String(Art.Klasse).mid(1));
    resize(900, 600);
    // Both joins are inner, so a transfer whose status or type number has no row in EDI_STATUS or
    // EDI_TYP does not appear. STATUS_COLOR is selected as an empty text: its column has no
    // content and exists to carry the fill colour set while painting.
    Abfrage_Setzen(QStringLiteral("select %1.NUMMER, %1.TYP_NR, %1.%2, %1.STATUS_NR, es.STATUS_TEXT, et.TYP_TEXT, '' as "
                                  "STATUS_COLOR from %3 %1 join EDI_STATUS es on (es.STATUS_NR = %1.STATUS_NR) join "
                                  "EDI_TYP et on (et.TYP_NR = %1.TYP_NR)")
                       .arg(a, QLatin1String(Art.Datumsspalte), QLatin1String(Art.Tabelle)),
                   QStringLiteral("%1.NUMMER > 0 and %1.SY_GELOESCHT = 'N'").arg(a));
    // _Get_EDI_Daten converts this key to an integer, so it has to remain the numeric NUMMER of
    // the transfer table.
    Schluessel_Setzen(QLatin1String(Art.Tabelle), QStringLiteral("NUMMER"));
    Aktion_Anbieten(Action_Loeschen, false);
    Spalte(QStringLiteral("STATUS_COLOR"), QString(), 1);
    Spalte(QStringLiteral("NUMMER"), QStringLiteral("Nummer"), 8);
    Spalte(QLatin1String(Art.Datumsspalte), QString::fromUtf8(Art.Datumstitel), 16);
    Spalte(QStringLiteral("STATUS_TEXT"), QStringLiteral("Status"), 28);
    Spalte(QStringLiteral("TYP_TEXT"), QStringLiteral("Typ"), 28);
    // the colours of a row follow its status
    Spalte(QStringLiteral("STATUS_NR"), QStringLiteral("Status-Nr."))->SetVisible(false);
    Sortierung(QStringLiteral("Datum"), QLatin1String(Art.Sortierung));
    Anzahl_Anzeigen(QStringLiteral("Transfers [Anzahl: %1]"));

    // Each call of the callback reloads the list through Aktualisieren. The statuses themselves
    // are read later, in FormCreate.
    LV_Filter_Stati = new TEDI_Statusfilter(this, QLatin1String(Art.StatusTyp), Art.Vorgewaehlt, [this] { Aktualisieren(); });
    Filterfeld(QStringLiteral("Status"), LV_Filter_Stati);

    btn_EDI_Daten_Anzeigen = fensterbau::knopf(this, "btn_EDI_Daten_Anzeigen", QStringLiteral("EDI-Daten anzeigen"));
    Knopfleiste()->insertWidget(0, btn_EDI_Daten_Anzeigen);
    connect(btn_EDI_Daten_Anzeigen, &QPushButton::clicked, this, [this] { _Get_EDI_Daten(); });
    grd_Liste->OnDblClick = [this](mv::comp::TwowCustomDBGrid&) { mv::vcl::guarded([this] { _Get_EDI_Daten(); }); };
    grd_Liste->OnCalcCellColors = [this](mv::comp::TwowCustomDBGrid& g, mv::comp::TwowDBGridColumn& c, QBrush& pinsel,
                                         QPen& stift, QFont& schrift, bool&) {
        // a grid without the status (a layout of other columns) keeps its colours
        if (!g.Columns().ColumnByName(QStringLiteral("STATUS_NR")))
            return;
        const int status = g.GetAsStringByIndex(g.DataLink().DisplayIndex, QStringLiteral("STATUS_NR")).toInt();
        QColor farbe;
        // The bold statuses are tested first and lie outside the plain red range. For incoming
        // transfers 599 is red and bold, 0 to 499 plain red and 590 green, while 500 and 580 match
        // no branch. An empty status text converts to 0 and therefore counts as red.
        if (m_art.Fett.contains(status)) {
            farbe = Qt::red;
            schrift.setBold(true);
        } else if (status < m_art.Rot) {
            farbe = Qt::red;
        } else if (status == m_art.Gruen) {
            farbe = QColor(0, 128, 0);
        }
        // A default QColor is invalid, so a status without a rule leaves pen and brush as the grid
        // set them.
        if (!farbe.isValid())
            return;
        stift.setColor(farbe);
        // The pen colour applies to every cell of the row, the brush only to the STATUS_COLOR
        // column.
        if (c.FieldName() == QLatin1String("STATUS_COLOR"))
            pinsel.setColor(farbe);
    };
}

void TFEDI_Transferprotokoll::FormCreate()
{
    // the filter before the first load of the list
    LV_Filter_Stati->Fuellen(datenzugriff::gebunden(ta_Schreiben),
                             QStringLiteral("Problem beim Lesen der EDI-Stati (EDI-Transferprotokoll - %1):\r\n")
                                 .arg(QLatin1String(m_art.Richtung)));
    TFListenfenster::FormCreate();
}

// An empty selection ends here with a message and false, leaving Sql and Werte untouched.
// Otherwise the base class builds the query.
bool TFEDI_Transferprotokoll::Abfrage_Bilden(QString& Sql, QVariantMap& Werte)
{
    if (LV_Filter_Stati->Gewaehlt().isEmpty()) {
        mv::vcl::messageDlg(QStringLiteral("Bitte wählen Sie einen oder mehrere Filterkriterien aus."),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return false;
    }
    return TFListenfenster::Abfrage_Bilden(Sql, Werte);
}

void TFEDI_Transferprotokoll::Bedingungen(QStringList& Sql, QVariantMap& Werte)
{
    // The alias is required because EDI_STATUS is joined in and has a STATUS_NR too; the bare name
    // would be ambiguous.
    LV_Filter_Stati->Bedingung(QLatin1String(m_art.Alias) + QStringLiteral(".STATUS_NR"), Sql, Werte);
}

void TFEDI_Transferprotokoll::_Get_EDI_Daten()
{
    // The row count is checked first, so an empty list yields an empty key and the method returns
    // without a message.
    const QString k = grd_Liste->Count() > 0 ? Aktueller_Schluessel() : QString();
    if (k.isEmpty())
        return;
    // the data module reads the texts, the viewer shows them
    QString edi, xml, json, log;
    // The direction is passed as 0 for incoming and 1 for outgoing, taken from the first letter of
    // StatusTyp.
    const TErgebnis<bool> gelesen =
        _Dienst_Der_Anwendung(DM_EDI)._EDI_Daten_Lesen(m_art.StatusTyp[0] == 'E' ? 0 : 1, k.toInt(), edi, xml, json, log);
    // The result is dereferenced only after _Ergebnis_Zeigen returns true; a read that delivers
    // false opens no viewer. The viewer gets the page from the descriptor, 3 for incoming and 1
    // for outgoing.
    if (_Ergebnis_Zeigen(gelesen, QStringLiteral("TDM_EDI")) && *gelesen)
        TFEDI_Viewer::_Zeigen(edi, xml, json, log, m_art.Seite);
}

// The constructor only hands over its descriptor; list, filter, colours and viewer call come from
// the shared class.
TFEDI_IN_Transferprotokoll::TFEDI_IN_Transferprotokoll(QWidget* owner) : TFEDI_Transferprotokoll(owner, kEingang) {}

TFEDI_OUT_Transferprotokoll::TFEDI_OUT_Transferprotokoll(QWidget* owner) : TFEDI_Transferprotokoll(owner, kAusgang) {}

void TFEDI_Transferprotokoll::_Als_Auswahl()
{
    Auswahl_Einrichten();
}
