#pragma once
// TFInventur_Zaehlliste "Inventurliste (Zählliste)": creates a count list
// (Modus 1: a new head at once, removed again when the window is left
// without saving) or edits one (Listennummer), and on "Erzeugen &&
// Speichern" builds its lines: by the locations ticked in the tree, as an
// evaluation list, or none for a head-only list captured on a handheld.
#include <QSet>

#include "core/data/ergebnis.h"
#include "core/forms/quorform_mv.h"

class TZaehllistenAufbau;

class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QLineEdit;
class QPlainTextEdit;
class QLabel;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QTableWidget;
class QTreeWidget;

namespace mv::db {
class Transaction;
}

class TFInventur_Zaehlliste : public TFQuorForm_MV {
    Q_OBJECT
    Q_PROPERTY(int Modus MEMBER Modus)
    Q_PROPERTY(int Listennummer MEMBER Listennummer)
    Q_PROPERTY(int Kopie_Von_Nr MEMBER Kopie_Von_Nr)
public:
    Q_INVOKABLE explicit TFInventur_Zaehlliste(QWidget* owner = nullptr);
    ~TFInventur_Zaehlliste() override;

    // pages in their order
    enum Seite { seListentyp, seStammdaten, seLagerplaetze, seMitarbeiter, seAuswertung, seFertig, seAnzahl };

    // Stores head, staff and summary; on the page "Fertig stellen" it also
    // builds the lines and says how many. False when refused (a count list
    // by locations without a location goes back to the locations page).
    bool _Speichern();
    // shows a page: step list, "Zurück"/"Weiter" and the save button's caption
    void Seite_Zeigen(int Seite);
    // whether a page belongs to the chosen list type
    bool Seite_Sichtbar(int Seite) const;
    void Weiter();
    void Zurueck();
    // the summary of the last page
    QString Zusammenfassung() const;
    // the employees marked for counting
    QSet<int> Gewaehltes_Personal() const;
    void Personal_Waehlen(int PersNr, bool Gewaehlt = true);
    // the locations ticked in the tree
    QSet<int> Gewaehlte_Lagerorte() const;
    // ticks the location's node
    void Lagerort_Waehlen(int LagerortNr, bool Gewaehlt = true);

    int Modus = 0;
    int Listennummer = -1;
    int Kopie_Von_Nr = -1;  // a new list copies head data and staff of this list
    int Fehler = 0;  // locations or parts that failed in the last build

    QComboBox* rg_Listenart;  // 0 by locations, 1 evaluation, 2 head-only (PDA)
    QLineEdit* edt_Titel;
    QLineEdit* edt_TitelPDA;
    QPlainTextEdit* mem_Bemerkung;
    QComboBox* cb_Teileart;    // "0", "A", "M"
    QComboBox* cb_Tafelformat; // "S", "R", "SR"
    QCheckBox* chk_Nullbestaende;
    QComboBox* cb_Sortierung;
    QCheckBox* chk_Absteigend;
    QCheckBox* chk_Erledigt;
    QTreeWidget* tv_Lagerorte;
    QComboBox* cb_AuswertungArt;      // "KI", "KL"
    QComboBox* cb_AuswertungTeileart; // "M", "A"
    QCheckBox* chk_Zeitraum;
    QDateTimeEdit* dtp_Von;
    QDateTimeEdit* dtp_Bis;
    QPushButton* btn_AuswahlAufheben;
    QTableWidget* grd_Personal;  // "Auswahl" (check), "Personalnummer", "Nachname", "Vorname"
    QLineEdit* edt_Suche_Personal;
    QLabel* lbl_Suche_Personal;
    QPlainTextEdit* mem_Zusammenfassung;
    QListWidget* lst_Schritte;
    QStackedWidget* pc_Seiten;
    QPushButton* btn_Zurueck;
    QPushButton* btn_Weiter;
    QPushButton* btn_Speichern;
    QPushButton* btn_Abbrechen;

protected:
    void doShow() override;
    void closeEvent(QCloseEvent* e) override;

private:
    void kopfLesen();
    void personalFuellen();
    void sucheAuswerten();
    void verwerfen();
    // builds the lines of the list kind (0 by locations, 1 evaluation); the
    // lines written, -1 when the list kept its lines
    TErgebnis<int> aufbauen(TZaehllistenAufbau& aufbau, int art, const QString& bereich, const QString& format);
    mv::db::Transaction* m_t;
    bool m_gespeichert = false;
    bool m_neu = false;
};
