// The picker of variant shipping orders.
#include "shipping/versandvariante/fversandauftraglistetarv.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "components/grid/dbgrid.h"
#include "core/diagnostics/sqlanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/globals.h"
#include "platform/db/query.h"
#include "platform/vcl/messages.h"
#include "shipping/versandvariante/gitterfarben.h"
#include "shipping/versandvariante/versandauftragsuche.h"
#include "partners/daten/kundenwahl.h"

using fensterbau::benannt;

// Builds the filter row, names the inherited list's grid, sets up its columns and wires the
// buttons. The filter fields are only read later, when Abfrage_Bilden turns them into a statement
// through Filter().
TFVersandauftragListe_Tarv::TFVersandauftragListe_Tarv(QWidget* owner) : TFListenfenster(owner)
{
    Liste_Einrichten(QStringLiteral("TFVersandauftragListe_Tarv"), QStringLiteral("Liste der Versandaufträge (Tarv)"),
                     QStringLiteral("Wählen Sie aus der Liste der Versandaufträge den gewünschten Versandauftrag aus."));
    setObjectName(QStringLiteral("TFVersandauftragListe_Tarv"));
    setPosition(mv::vcl::FormPosition::MainFormCenter);
    setKeyPreview(true);
    resize(1100, 600);
    QWidget* fp = pnl_Filter;
    auto* filter = new QGridLayout;
    // Builds a number field. The panel pointer is captured by value, and the validator belongs to
    // the field and is destroyed with it.
    auto zahlFeld = [fp](const char* name) {
        auto* e = benannt(new QLineEdit(fp), name);
        // The upper bound is the largest 32-bit int, so a number typed here fits an int. Text set
        // by the program isn't held back by the validator, and the field may stay empty, which
        // means no number was given.
        e->setValidator(new QIntValidator(0, 2147483647, e));
        return e;
    };
    edt_Versandauftragsnummer = zahlFeld("edt_Versandauftragsnummer");
    edt_KundeNummer = zahlFeld("edt_KundeNummer");
    btn_Kunde = fensterbau::knopf(fp, "btn_Kunde", QStringLiteral("..."));
    edt_KundeName = benannt(new QLineEdit(fp), "edt_KundeName");
    edt_LieferungName = benannt(new QLineEdit(fp), "edt_LieferungName");
    chb_Geloescht = benannt(new QCheckBox(QStringLiteral("Gelöscht"), fp), "chb_Geloescht");
    dtp_Von = fensterbau::datumsfeld(fp, "dtp_Von");
    dtp_Bis = fensterbau::datumsfeld(fp, "dtp_Bis");
    filter->addWidget(new QLabel(QStringLiteral("Versandauftrags-\r\nnummer"), fp), 0, 0);
    filter->addWidget(edt_Versandauftragsnummer, 1, 0);
    filter->addWidget(new QLabel(QStringLiteral("Kunde"), fp), 0, 1, 1, 3);
    filter->addWidget(new QLabel(QStringLiteral("Nummer"), fp), 1, 1);
    filter->addWidget(edt_KundeNummer, 2, 1);
    filter->addWidget(btn_Kunde, 2, 2);
    filter->addWidget(new QLabel(QStringLiteral("Name"), fp), 1, 3);
    filter->addWidget(edt_KundeName, 2, 3);
    filter->addWidget(new QLabel(QStringLiteral("Lieferung"), fp), 0, 4);
    filter->addWidget(new QLabel(QStringLiteral("Name"), fp), 1, 4);
    filter->addWidget(edt_LieferungName, 2, 4);
    filter->addWidget(chb_Geloescht, 2, 5);
    filter->addWidget(new QLabel(QStringLiteral("Datum von"), fp), 1, 6);
    filter->addWidget(dtp_Von, 2, 6);
    filter->addWidget(new QLabel(QStringLiteral("bis"), fp), 1, 7);
    filter->addWidget(dtp_Bis, 2, 7);
    btn_FilterLeeren = fensterbau::knopf(fp, "btn_FilterLeeren", QStringLiteral("Filter leeren"));
    filter->addWidget(btn_FilterLeeren, 2, 8);

    // each filter empties with a click of its own (the clear button beside it)
    auto leeren = [this, fp](QWidget* feld, std::function<void()> tun) {
        // The button's name is derived from its field, edt_KundeName giving
        // btn_Leeren_edt_KundeName, so the field must have its object name before this is called.
        auto* b = fensterbau::knopf(fp, QStringLiteral("btn_Leeren_") + feld->objectName(), QStringLiteral("x"));
        b->setMaximumWidth(24);
        // With the window as context object the connection ends when the window is destroyed, so
        // the stored function can't run on a dead window.
        connect(b, &QPushButton::clicked, this, std::move(tun));
        return b;
    };
    // Row 3 puts each clearing button under its field in the same column. Column 2 is left out
    // because the customer's picker button stands above it.
    filter->addWidget(leeren(edt_Versandauftragsnummer, [this] { edt_Versandauftragsnummer->clear(); }), 3, 0);
    filter->addWidget(leeren(edt_KundeNummer, [this] { edt_KundeNummer->clear(); }), 3, 1);
    filter->addWidget(leeren(edt_KundeName, [this] { edt_KundeName->clear(); }), 3, 3);
    filter->addWidget(leeren(edt_LieferungName, [this] { edt_LieferungName->clear(); }), 3, 4);
    // For the check box, empty means unchecked, that is, the filter's normal state.
    filter->addWidget(leeren(chb_Geloescht, [this] { chb_Geloescht->setChecked(false); }), 3, 5);
    filter->addWidget(leeren(dtp_Von, [this] { fensterbau::datumLeeren(dtp_Von); }), 3, 6);
    filter->addWidget(leeren(dtp_Bis, [this] { fensterbau::datumLeeren(dtp_Bis); }), 3, 7);
    // "Aktualisieren" follows at the end of the filter row
    Filterleiste()->addLayout(filter);

    // Both names point to the same grid; a change through one is seen through the other.
    wowgrd_Versandauftraege = grd_Liste;
    grd_Liste->setObjectName(QStringLiteral("wowgrd_Versandauftraege"));
    // The titles come from a shared column list, and each field name there must be one that the
    // picker's statement delivers.
    for (const auto& [feldname, titel] : versandauftragSpalten_Tarv(false))
        Spalte(QLatin1String(feldname), titel);
    // NUMMER identifies a row and is also the field that Auswahl_Uebergeben reads as the result.
    grd_Liste->KeyField = QStringLiteral("NUMMER");
    // orders made or marked elsewhere are listed at once
    Beobachten(QStringLiteral("VERSANDAUFTRAG"));
    geloeschteFaerben_Tarv(grd_Liste);
    // an empty list takes nothing over, silently
    Auswahl_Einrichten(false, QString(), QString());
    // One row at most can be taken, since the result is a single VersandauftragNr.
    grd_Liste->MultiSelect = false;

    // Resets the seven filter fields one by one; a field added to Filter() must be added here too.
    // The handler itself starts no search.
    connect(btn_FilterLeeren, &QPushButton::clicked, this, [this] {
        for (QLineEdit* e : {edt_Versandauftragsnummer, edt_KundeNummer, edt_KundeName, edt_LieferungName})
            e->clear();
        fensterbau::datumLeeren(dtp_Von);
        fensterbau::datumLeeren(dtp_Bis);
        chb_Geloescht->setChecked(false);
    });
    connect(btn_Kunde, &QPushButton::clicked, this, [this] {
        // When the customer's picker is cancelled the optional is empty and the number entered
        // before stays.
        if (const std::optional<TKundeGewaehlt> k = _Kunde_Waehlen())
            edt_KundeNummer->setText(QString::number(k->KundenNr));
    });
}

TFVersandauftragListe_Tarv::~TFVersandauftragListe_Tarv() = default;

void TFVersandauftragListe_Tarv::FormCreate()
{
    // The base class goes first, so that the settings below have the last word over what it
    // prepares.
    TFListenfenster::FormCreate();
    // the filters are the window's own controls
    pnl_Filter->show();
    Abgebrochen = true;
    // Resets the result. As -1 isn't positive, the number field keeps its text; a result number
    // set before this point is lost.
    _Set_Versandauftrag_Nr(-1);
    chb_Geloescht->setChecked(false);
}

// Enter takes the highlighted row and Escape cancels, from whichever control has the focus,
// because KeyPreview is on. Both are marked as handled, and other keys go on to the base class.
void TFVersandauftragListe_Tarv::keyDown(mv::vcl::KeyEventArgs& args)
{
    switch (args.key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        args.handled = true;
        btn_UebernehmenClick();
        return;
    case Qt::Key_Escape:
        args.handled = true;
        // Goes through the button, so the key and the mouse run the same cancel path.
        btn_Abbrechen->click();
        return;
    default:
        TFListenfenster::keyDown(args);
    }
}

// Stores the number in any case, but shows it in the filter field only when it is positive: 4711
// is stored and shown, -1 is stored and leaves the field alone.
void TFVersandauftragListe_Tarv::_Set_Versandauftrag_Nr(int Nummer)
{
    VersandauftragNr = Nummer;
    if (Nummer > 0)
        edt_Versandauftragsnummer->setText(QString::number(Nummer));
}

// Presets the customer filter. A blank number is ignored and doesn't clear a filter that is
// already there.
void TFVersandauftragListe_Tarv::_Set_Kunde_Nr(const QString& KundenNr)
{
    if (!KundenNr.trimmed().isEmpty())
        edt_KundeNummer->setText(KundenNr.trimmed());
}

// Copies the fields as they stand; the texts aren't trimmed or converted here, so whoever builds
// the statement has to deal with blanks.
TVersandauftragFilter_Tarv TFVersandauftragListe_Tarv::Filter() const
{
    TVersandauftragFilter_Tarv f;
    f.Nummer = edt_Versandauftragsnummer->text();
    f.KundeNummer = edt_KundeNummer->text();
    f.KundeName = edt_KundeName->text();
    f.LieferungName = edt_LieferungName->text();
    f.Geloescht = chb_Geloescht->isChecked();
    f.Von = fensterbau::datum(dtp_Von);
    f.Bis = fensterbau::datum(dtp_Bis);
    return f;
}

bool TFVersandauftragListe_Tarv::_Versandauftraege_Ermitteln()
{
    // Cleared first, because Geladen sets it again only when the search gets that far. A refused
    // date would otherwise return the result of the previous search.
    m_geladen = false;
    Aktualisieren();
    return m_geladen;
}

bool TFVersandauftragListe_Tarv::Abfrage_Bilden(QString& Sql, QVariantMap& Werte)
{
    // Fills Sql and Werte from the current filters; the return value of the shared builder is
    // passed on unchanged, so a refusal there is a refusal here.
    return versandauftragAbfrage_Tarv(Filter(), pickerAbfrage_Tarv, zQuorSQLAnzeige(), Sql, Werte);
}

void TFVersandauftragListe_Tarv::Geladen()
{
    // Takes the state of the list's query as proof of success; _Versandauftraege_Ermitteln returns
    // this value.
    m_geladen = qry_Liste->active();
}

void TFVersandauftragListe_Tarv::btn_UebernehmenClick()
{
    Uebernehmen();
}

bool TFVersandauftragListe_Tarv::Auswahl_Zulassen()
{
    // The question appears only for the mark "J"; any other value, an empty one included, passes
    // at once. For a marked order nothing but Yes lets it through.
    return grd_Liste->GetAsString(QStringLiteral("SY_GELOESCHT")) != QLatin1String("J")
           || mv::vcl::messageDlg(QStringLiteral("Achtung! Der gewählte Versandauftrag ist als 'Gelöscht' markiert.\r\n"
                                                 "Möchten Sie diesen Versandauftrag dennoch übernehmen?"),
                                  mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo)
                  == mv::vcl::mrYes;
}

void TFVersandauftragListe_Tarv::Auswahl_Uebergeben()
{
    // Both results are set together: the caller checks Abgebrochen first and then reads
    // VersandauftragNr.
    Abgebrochen = false;
    _Set_Versandauftrag_Nr(grd_Liste->GetAsInteger(QStringLiteral("NUMMER")));
}

void TFVersandauftragListe_Tarv::Auswahl_Abbrechen()
{
    // Set before the base class is called, so the caller's flag is right whatever the base does to
    // end the dialog.
    Abgebrochen = true;
    TFListenfenster::Auswahl_Abbrechen();
}
