// The take-over of a shipping order's packing list into a forwarding-agent order.
#include "shipping/spedauf/fuebernahme.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "components/util/colors.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/forms/knopfzeile.h"
#include "shipping/spedauf/dataspeditionsauftrag.h"
#include "shipping/spedauf/gitterfuss.h"
#include "shipping/versandauftrag/dataversandauftrag.h"

// Lets the user pick rows of a shipping order's packing list and writes them as positions into a
// forwarding-agent order. The constructor builds grid and buttons; the rows come with the first
// showing, so the caller must set Versandauftrag, Modus and the numbers that mode needs before
// that. _Liste_Laden fills the grid and decides on the preselection, btn_UebernehmenClick collects
// the selected rows and, unless Modus is 2, first creates the order they go into. The grid's
// selection is the only link between the two steps. The outcome is left in Abgebrochen and
// Speditionsauftrag for the caller to read after closing.
TFSpedAuf_Uebernahme_VersandAufPos::TFSpedAuf_Uebernahme_VersandAufPos(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("TFSpedAuf_Uebernahme_VersandAufPos"));
    setClassName(QStringLiteral("TFSpedAuf_Uebernahme_VersandAufPos"));
    setCaption(QStringLiteral("Speditionsauftrag: Übernahme Versandauftragspositionen"));
    setPosition(mv::vcl::FormPosition::MainFormCenter);
    resize(1000, 550);
    _DataSpeditionsauftrag();
    auto* v = new QVBoxLayout(this);
    v->addWidget(fensterbau::kopf(this, QStringLiteral("Speditionsauftrag: Übernahme Versandauftragspositionen"),
                                  QStringLiteral("Wählen Sie die in den Speditionsauftrag zu übernehmenden "
                                                 "Versandauftragspositionen."),
                                  40));
    // The title holds until _Liste_Laden runs with a Versandauftrag above 0; for -1 or 0 it stays
    // and the grid is empty.
    ip_Liste = fensterbau::kopf(this, QStringLiteral("<Versandauftrag ungültig>"), QString(), 22, "ip_Liste");
    v->addWidget(ip_Liste);
    wowgrd_VersandAufPos = fensterbau::gitter(this, "wowgrd_VersandAufPos", nullptr,
                                              {{"LIEFERSCHEINNR", QStringLiteral("Lieferschein~Nummer")},
                                               {"LIEFERSCHEINPOS", QStringLiteral("Lieferschein~Position")},
                                               {"MENGE", QStringLiteral("Anzahl")},
                                               {"PALETTENART_BEZ", QStringLiteral("Verpackung")},
                                               {"ARTIKELNR", QStringLiteral("Artikel~Nummer")},
                                               {"ARTIKELBEZ", QStringLiteral("Artikel~Bezeichnung")},
                                               {"GEWICHT", QStringLiteral("Bruttogewicht~in kg")}},
                                              {QStringLiteral("NUMMER"), QStringLiteral("SCHONGEBUCHT")});
    wowgrd_VersandAufPos->MultiSelect = true;
    // Has to follow the creation of the columns, because it walks the existing ones and looks for
    // MENGE and GEWICHT by field name.
    spedauf_intern::gewichtFusszeile(wowgrd_VersandAufPos);
    v->addWidget(wowgrd_VersandAufPos, 1);
    auto* h = new QHBoxLayout();
    btn_AllesAuswaehlen = fensterbau::knopf(this, "btn_AllesAuswaehlen", QStringLiteral("Alles auswählen"));
    btn_AuswahlAufheben = fensterbau::knopf(this, "btn_AuswahlAufheben", QStringLiteral("Auswahl aufheben"));
    btn_Uebernehmen = fensterbau::knopf(this, "btn_Uebernehmen", QStringLiteral("Übernehmen"));
    btn_Abbrechen = fensterbau::knopf(this, "btn_Abbrechen", QStringLiteral("Abbrechen"));
    h->addWidget(btn_AllesAuswaehlen);
    h->addWidget(btn_AuswahlAufheben);
    h->addStretch(1);
    h->addWidget(btn_Uebernehmen);
    h->addWidget(btn_Abbrechen);
    v->addLayout(h);
    setCancelButton(btn_Abbrechen);
    connect(btn_AllesAuswaehlen, &QPushButton::clicked, this, [this] { wowgrd_VersandAufPos->SelectAll(); });
    connect(btn_AuswahlAufheben, &QPushButton::clicked, this, [this] { wowgrd_VersandAufPos->SelectNone(); });
    connect(btn_Uebernehmen, &QPushButton::clicked, this, [this] { btn_UebernehmenClick(); });
    connect(btn_Abbrechen, &QPushButton::clicked, this, [this] {
        Abgebrochen = true;
        setModalResult(mv::vcl::mrCancel);
        close();
    });
}

// The list is read on the first showing only, so a selection the user has made survives when the
// window is hidden and shown again.
void TFSpedAuf_Uebernahme_VersandAufPos::doShow()
{
    TFQuorForm_MV::doShow();
    if (!m_geladen)
        _Liste_Laden();
}

// Reads the rows through the data module and rebuilds the grid from scratch. The flag is set
// before the reading, so a failed attempt is not repeated by the next doShow; a direct call reads
// again regardless.
void TFSpedAuf_Uebernahme_VersandAufPos::_Liste_Laden()
{
    m_geladen = true;
    QList<QVariantMap> zeilen;
    bool ok = false;
    if (Versandauftrag > 0) {
        const TErgebnis<QList<QVariantMap>> r = _DataSpeditionsauftrag()->_SpedAuf_Get_VersandAuf_Pos(Versandauftrag);
        ok = _Ergebnis_Zeigen(r, QStringLiteral("T_dataSpeditionsauftrag._SpedAuf_Get_VersandAuf_Pos()"));
        if (ok)
            zeilen = *r;
    }
    wowgrd_VersandAufPos->BeginUpdate();
    wowgrd_VersandAufPos->Clear();
    if (Versandauftrag > 0)
        ip_Liste->SetTitle(QStringLiteral("Auftrags-/Lieferscheinpositionen zu Versandauftrag ") +
                           QString::number(Versandauftrag));
    // Rows are written straight into the grid's memory, since no query is attached to it.
    // BeginUpdate and EndUpdate enclose the whole refill and must stay paired.
    mv::comp::TwowDBGridDataLink& link = wowgrd_VersandAufPos->DataLink();
    bool gebucht = false;
    for (const QVariantMap& z : zeilen) {
        const int r = link.Append();
        // Fields of the result without a column of that name are skipped. Doubles are stored as
        // numbers because the click handler reads MENGE and GEWICHT back as floats and the footer
        // sums GEWICHT; everything else goes in as text.
        for (auto it = z.cbegin(); it != z.cend(); ++it)
            if (link.ColumnIndexOfName(it.key()) >= 0) {
                if (it.value().typeId() == QMetaType::Double)
                    link.SetAsFloatByRecNo(r, it.key(), it.value().toDouble());
                else
                    link.SetAsStringByRecNo(r, it.key(), it.value().toString());
            }
        // Only rows with a delivery note number are coloured and counted: red when SCHONGEBUCHT is
        // 1, otherwise green. A row without that number neither gets a colour nor influences the
        // preselection.
        if (!z.value(QStringLiteral("LIEFERSCHEINNR")).toString().isEmpty()) {
            const bool schon = z.value(QStringLiteral("SCHONGEBUCHT")).toInt() == 1;
            gebucht = gebucht || schon;
            const mv::comp::TColor farbe = schon ? mv::comp::RGBColor(255, 128, 128) : mv::comp::RGBColor(128, 255, 128);
            for (const char* s : {"LIEFERSCHEINNR", "LIEFERSCHEINPOS"})
                link.SetCellColorsByRecNo(r, QString::fromLatin1(s), farbe, mv::comp::clWindowText, 0);
        }
    }
    wowgrd_VersandAufPos->EndUpdate();
    // All or nothing: with five rows of which one has SCHONGEBUCHT = 1, none is preselected and
    // the user has to choose; with no such row all five are. After a failed reading ok is false
    // and nothing is selected either.
    if (ok && !gebucht)
        wowgrd_VersandAufPos->SelectAll();
}

// Runs collect, create if needed, transfer, close. Every early return leaves the window open with
// the selection intact.
void TFSpedAuf_Uebernahme_VersandAufPos::btn_UebernehmenClick()
{
    const QString routine = QStringLiteral("TFSpedAuf_Uebernahme_VersandAufPos.btn_UebernehmenClick");
    mv::comp::TwowDBGridDataLink& link = wowgrd_VersandAufPos->DataLink();
    QList<QVariantMap> auswahl;
    for (int i = 0; i < wowgrd_VersandAufPos->Count(); ++i) {
        // Order maps the displayed position to the record number, while Nodes and the getters
        // expect the record number. With Order = {2, 0, 1} the first pass looks at record 2, so
        // the rows are handed over in the order shown on screen.
        const int r = link.Order[size_t(i)];
        if (!link.Nodes[size_t(r)].Selected)
            continue;
        QVariantMap z;
        for (const char* s : {"LIEFERSCHEINNR", "LIEFERSCHEINPOS", "ARTIKELNR", "ARTIKELBEZ", "PALETTENART_BEZ"})
            z.insert(QString::fromLatin1(s), link.GetAsStringByRecNo(r, QString::fromLatin1(s)));
        z.insert(QStringLiteral("MENGE"), link.GetAsFloatByRecNo(r, QStringLiteral("MENGE")));
        z.insert(QStringLiteral("GEWICHT"), link.GetAsFloatByRecNo(r, QStringLiteral("GEWICHT")));
        auswahl << z;
    }
    if (auswahl.isEmpty())
        return;
    T_dataSpeditionsauftrag* dm = _DataSpeditionsauftrag();
    // Any value other than 2 takes the path that creates a new order; with 2 the caller must have
    // set Speditionsauftrag to an existing one.
    if (Modus != 2) {
        TVersandauftragKopf k;
        const TErgebnis<bool> gefunden = _DataVersandauftrag()->_Get_Versandauftrag(Versandauftrag, k);
        // The order of the tests matters: the value of gefunden is looked at only once the call is
        // known to have succeeded. A shipping order that was not found ends the take-over before
        // anything is created.
        if (!_Ergebnis_Zeigen(gefunden, QStringLiteral("T_dataVersandauftrag._Get_Versandauftrag()")) || !*gefunden)
            return;
        // A lone "-" in the shipping order's address fields counts as empty and is not copied into
        // the new order: "-" becomes "", while "Halle - Tor 2" stays as it is.
        auto t = [](const QString& s) { return s == QLatin1String("-") ? QString() : s; };
        TSpeditionsauftragDaten d;
        d.KundeNummer = k.KundeNummer;
        d.KundeSuchname = t(k.KundeSuchname);
        d.KundeName = t(k.KundeName);
        d.KundeBezeichnung = t(k.KundeBezeichnung);
        d.KundeStrasse = t(k.KundeStrasse);
        d.KundePlzOrt = t(k.KundePlzOrt);
        d.KundeLieferant = t(k.KundeLieferant);
        d.LieferungAnrede = t(k.LieferungAnrede);
        d.LieferungName = t(k.LieferungName);
        d.LieferungBezeichnung = t(k.LieferungBezeichnung);
        d.LieferungStrasse = t(k.LieferungStrasse);
        d.LieferungPlzOrt = t(k.LieferungPlzOrt);
        TSpeditionDaten s;
        if (!_Hinweis_Zeigen(dm->_Get_Spedition(SpeditionNr, s), routine))
            return;
        const TErgebnis<int> nr = dm->_Speditionsauftrag_Erzeugen(d, s);
        if (!_Ergebnis_Zeigen(nr, QStringLiteral("T_dataSpeditionsauftrag._Speditionsauftrag_Erzeugen()")))
            return;
        // From here both modes share the same target: the transfer below writes to this number,
        // and the caller reads it to find the new order.
        Speditionsauftrag = *nr;
        if (!_Ergebnis_Zeigen(dm->_Erzeuge_VersandAuf_SpedAuf_Verknuepfung(Versandauftrag, *nr),
                              QStringLiteral("T_dataSpeditionsauftrag._Erzeuge_VersandAuf_SpedAuf_Verknuepfung()")))
            return;
    }
    if (!_Hinweis_Zeigen(dm->_SpedAuf_Uebernahme_VersandAufPos(auswahl, Speditionsauftrag),
                         QStringLiteral("T_dataSpeditionsauftrag._SpedAuf_Uebernahme_VersandAufPos()")))
        return;
    // Set only after the transfer has succeeded, so Abgebrochen = false tells the caller that the
    // positions were taken over.
    Abgebrochen = false;
    setModalResult(mv::vcl::mrOk);
    close();
}
