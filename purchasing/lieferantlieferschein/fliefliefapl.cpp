/*
 * Two modal dialogs that each end by handing a text back to the window that opened them. The first
 * is built empty, is filled by _Artikel_Setzen with the work steps of an article, and gathers the
 * checked rows in m_markiert through the table's change signal until the click joins their texts.
 * The second edits one text together with a first and last position. Both deliver through
 * _Auswahl_Geben before the modal result is set and the window closes; neither writes to the
 * database, so applying the text is left to the caller.
 */
#include "purchasing/lieferantlieferschein/fliefliefapl.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QFormLayout>
#include <QGroupBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/forms/knopfzeile.h"
#include "core/forms/fensterbau.h"
#include "core/data/transaktionswaechter.h"
#include "core/globals.h"
#include "core/launcher/formuebergabe.h"
#include "core/data/datenzugriff.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/richtext/rtf.h"
#include "platform/vcl/messages.h"

// Builds the window without data. The table stays empty and "Übernehmen" disabled until
// _Artikel_Setzen has read rows, so that call has to follow the construction.
TFLiefLieferant_Apl::TFLiefLieferant_Apl(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FLiefLieferant_Apl"));
    setClassName(QStringLiteral("TFLiefLieferant_Apl"));
    setCaption(QStringLiteral("Bearbeitung: Arbeitsgang übernehmen"));
    resize(640, 420);
    auto* v = new QVBoxLayout(this);
    lbl_Titel = new QLabel(this);
    lbl_Titel->setObjectName(QStringLiteral("lbl_Titel"));
    v->addWidget(lbl_Titel);
    ta_Lokal = fensterbau::transaktion(this, "ta_Lokal");
    grd_Arbeitsgaenge = new QTableWidget(0, 4, this);
    grd_Arbeitsgaenge->setObjectName(QStringLiteral("grd_Arbeitsgaenge"));
    grd_Arbeitsgaenge->setHorizontalHeaderLabels(
        {QStringLiteral("Auswahl"), QStringLiteral("Pos."), QStringLiteral("Kostenstelle"), QStringLiteral("Arbeitsgang")});
    grd_Arbeitsgaenge->horizontalHeader()->setStretchLastSection(true);
    grd_Arbeitsgaenge->verticalHeader()->hide();
    // Blocks typing into the cells only; the check box in column 0 still reacts, because checking
    // does not open an editor.
    grd_Arbeitsgaenge->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->addWidget(grd_Arbeitsgaenge, 1);
    auto* zeile = new QHBoxLayout;
    zeile->addStretch(1);
    btn_Uebernehmen = fensterbau::knopf(this, QStringLiteral("btn_Uebernehmen"), QStringLiteral("Übernehmen"));
    btn_Abbrechen = fensterbau::knopf(this, QStringLiteral("btn_Abbrechen"), QStringLiteral("Abbrechen"));
    zeile->addWidget(btn_Uebernehmen);
    zeile->addWidget(btn_Abbrechen);
    v->addLayout(zeile);
    btn_Uebernehmen->setEnabled(false);
    setCancelButton(btn_Abbrechen);
    connect(btn_Uebernehmen, &QPushButton::clicked, this, [this] { btn_UebernehmenClick(); });
    connect(btn_Abbrechen, &QPushButton::clicked, this, [this] { btn_AbbrechenClick(); });
    // Keeps m_markiert in step with the check boxes. The row is removed before it is appended, so
    // a repeated signal leaves no duplicate and a row checked again moves to the end: checking
    // rows 2 and 0, then unchecking and rechecking 2, gives 0, 2.
    connect(grd_Arbeitsgaenge, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (item->column() != 0)
            return;
        m_markiert.removeAll(item->row());
        if (item->checkState() == Qt::Checked)
            m_markiert << item->row();
    });
}

// Two texts "A" and "B" first become "\nA\nB"; trimming then drops the leading break and leaves
// "A\nB". An empty list gives an empty string.
QString TFLiefLieferant_Apl::Arbeitsgaenge_Text(const QStringList& Texte)
{
    QString text;
    for (const QString& t : Texte)
        text += QLatin1Char('\n') + t;
    return text.trimmed();
}

// Can be called again for another article: title, rows and marks are replaced. A failed read is
// reported here and does not reach the caller as a std::exception.
void TFLiefLieferant_Apl::_Artikel_Setzen(const QString& ArtikelNr)
{
    lbl_Titel->setText(QStringLiteral("Verfügbare Arbeitsgänge zu Artikelnummer '") + ArtikelNr + QLatin1Char('\''));
    grd_Arbeitsgaenge->setRowCount(0);
    // The marks are row numbers, so they lose their meaning as soon as the rows are gone.
    m_markiert.clear();
    try {
        mv::db::Transaction* t = datenzugriff::gebunden(ta_Lokal);
        TransaktionsWaechter ta(t, TransaktionsBeginn::StartenOderBeitreten);
        auto q = datenzugriff::abfrage(t,
                                     QStringLiteral("select a.AGPOS, a.KOSTST, a.ARBGANG from ARBEIT_A a where a.ARTIKELNR = "
                                                    ":cArtikelNr order by a.AGPOS"),
                                     {{QStringLiteral("cArtikelNr"), ArtikelNr}});
        q->open();
        for (; !q->eof(); q->next()) {
            const int zeile = grd_Arbeitsgaenge->rowCount();
            grd_Arbeitsgaenge->insertRow(zeile);
            auto* wahl = new QTableWidgetItem;
            // Checkable but not editable: the user can toggle the box, yet not type text beside
            // it.
            wahl->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            wahl->setCheckState(Qt::Unchecked);
            // Inserting the item already fires itemChanged; since it is unchecked, the handler
            // adds nothing to m_markiert.
            grd_Arbeitsgaenge->setItem(zeile, 0, wahl);
            grd_Arbeitsgaenge->setItem(zeile, 1, new QTableWidgetItem(q->field(0).asString()));
            grd_Arbeitsgaenge->setItem(zeile, 2, new QTableWidgetItem(q->field(1).asString()));
            const QString text = q->field(2).asString();
            // ARBGANG may hold RTF or plain text. The trim lets leading blanks pass in the test;
            // only text starting with the RTF signature is converted, anything else is taken as it
            // is.
            const QString klartext = text.trimmed().startsWith(QLatin1String("{\\rtf"))
                                         ? mv::richtext::rtfToPlainText(text, QStringLiteral("\n"))
                                         : text;
            grd_Arbeitsgaenge->setItem(zeile, 3, new QTableWidgetItem(klartext.trimmed()));
        }
        q->close();
        ta.festschreiben();
    } catch (const std::exception& e) {
        mv::vcl::messageDlg(QStringLiteral("Fehler beim Ausführen der Abfrage (Arbeitsgänge ermitteln).\r\n")
                                + QString::fromUtf8(e.what()),
                            mv::vcl::MsgType::Error, mv::vcl::mbOK);
    }
    m_markiert.clear();
    // Depends on rows, not on marks. Rows inserted before a read error count too, and "Übernehmen"
    // with nothing marked is possible and returns an empty text.
    btn_Uebernehmen->setEnabled(grd_Arbeitsgaenge->rowCount() > 0);
}

// Walks m_markiert rather than the table, so the texts follow the order of marking. They come from
// column 3, which already holds the converted plain text.
void TFLiefLieferant_Apl::btn_UebernehmenClick()
{
    QStringList texte;
    for (int zeile : std::as_const(m_markiert))
        if (auto* item = grd_Arbeitsgaenge->item(zeile, 3))
            texte << item->text();
    _Auswahl_Geben(this, TAuswahl(Arbeitsgaenge_Text(texte)));
    setModalResult(mv::vcl::mrOk);
    close();
}

void TFLiefLieferant_Apl::btn_AbbrechenClick()
{
    // Takes the choice back before closing, so that a cancelled dialog leaves the caller nothing
    // to apply.
    _Auswahl_Zuruecknehmen(this);
    setModalResult(mv::vcl::mrCancel);
    close();
}

TFBearbeitungAendern::TFBearbeitungAendern(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FBearbeitungAendern"));
    setClassName(QStringLiteral("TFBearbeitungAendern"));
    setCaption(QStringLiteral("Bearbeitung ändern"));
    resize(520, 380);
    auto* v = new QVBoxLayout(this);
    auto* kopf = new QLabel(QStringLiteral("Hier können Sie das Feld \"Bearbeitung\" von  mehreren Lieferschein-Positionen "
                                           "definieren.\nWählen Sie die entsprechenden Positionen aus."),
                            this);
    kopf->setWordWrap(true);
    v->addWidget(kopf);
    auto* positionen = new QGroupBox(QStringLiteral("Positionen:"), this);
    auto* f = new QFormLayout(positionen);
    tVonPos = new QLineEdit(positionen);
    tVonPos->setObjectName(QStringLiteral("tVonPos"));
    // The validator restricts typing only; values put in with setText below or in _Bereich_Setzen
    // are not checked against 0 to 999999.
    tVonPos->setValidator(new QIntValidator(0, 999999, tVonPos));
    tBisPos = new QLineEdit(positionen);
    tBisPos->setObjectName(QStringLiteral("tBisPos"));
    tBisPos->setValidator(new QIntValidator(0, 999999, tBisPos));
    f->addRow(QStringLiteral("von Position:"), tVonPos);
    f->addRow(QStringLiteral("bis Position:"), tBisPos);
    v->addWidget(positionen);
    auto* text = new QGroupBox(QStringLiteral("Bearbeitung:"), this);
    auto* t = new QVBoxLayout(text);
    tBearbeitung = new QPlainTextEdit(text);
    tBearbeitung->setObjectName(QStringLiteral("tBearbeitung"));
    t->addWidget(tBearbeitung);
    v->addWidget(text, 1);
    auto* zeile = new QHBoxLayout;
    zeile->addStretch(1);
    btn_Uebernehmen = fensterbau::knopf(this, QStringLiteral("btn_Uebernehmen"), QStringLiteral("Übernehmen"));
    btn_Schliessen = fensterbau::knopf(this, QStringLiteral("btn_Schliessen"), QStringLiteral("Schließen"));
    zeile->addWidget(btn_Uebernehmen);
    zeile->addWidget(btn_Schliessen);
    v->addLayout(zeile);
    setCancelButton(btn_Schliessen);
    // The key is read once, during construction, so it must be set by then. An empty half leaves
    // its field blank; a later _Bereich_Setzen overwrites both.
    const TFormularSchluessel bereich = _Formularschluessel(this);
    if (!bereich.Schluessel.trimmed().isEmpty())
        tVonPos->setText(bereich.Schluessel.trimmed());
    if (!bereich.Schluessel_2.trimmed().isEmpty())
        tBisPos->setText(bereich.Schluessel_2.trimmed());
    connect(btn_Uebernehmen, &QPushButton::clicked, this, [this] { btn_UebernehmenClick(); });
    // No choice is given on this path; the caller sees just the cancel result.
    connect(btn_Schliessen, &QPushButton::clicked, this, [this] {
        setModalResult(mv::vcl::mrCancel);
        close();
    });
}

void TFBearbeitungAendern::_Text_Setzen(const QString& Text)
{
    tBearbeitung->setPlainText(Text);
}

// Replaces whatever range the constructor took from the key.
void TFBearbeitungAendern::_Bereich_Setzen(int VonPos, int BisPos)
{
    tVonPos->setText(QString::number(VonPos));
    tBisPos->setText(QString::number(BisPos));
}

// The positions travel as trimmed strings, not numbers, so a field left blank reaches the caller
// as an empty string.
void TFBearbeitungAendern::btn_UebernehmenClick()
{
    _Auswahl_Geben(this, TAuswahl(tBearbeitung->toPlainText(), tVonPos->text().trimmed(), tBisPos->text().trimmed()));
    setModalResult(mv::vcl::mrOk);
    close();
}
