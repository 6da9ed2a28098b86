#pragma once
// TTastenpuffer: the keys a barcode scanner sends while a terminal checks a
// field or books. A scanner types a whole code and its Enter in a few
// milliseconds and does not wait for the terminal: keys that come while the
// terminal works (its notice in front, a list being read again) are kept,
// and once the work is done they go, in the order they came, to the field
// that then has the focus, as soon as the terminal's window is active
// again. Keys that come while kept keys wait join them at the end, so
// nothing overtakes. Keys for other windows (a question the terminal asks)
// pass as they are.
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <Qt>

class QEvent;
class QWidget;

class TTastenpuffer : public QObject {
public:
    // keys of `Terminal`, its fields and the notices it shows
    explicit TTastenpuffer(QWidget* Terminal);

    // The terminal works while an Arbeit lives; when the outermost one ends,
    // the kept keys are typed.
    class Arbeit {
    public:
        explicit Arbeit(TTastenpuffer* Puffer);
        Arbeit(Arbeit&& andere) noexcept;
        Arbeit(const Arbeit&) = delete;
        Arbeit& operator=(const Arbeit&) = delete;
        Arbeit& operator=(Arbeit&&) = delete;
        ~Arbeit();

    private:
        QPointer<TTastenpuffer> m_puffer;
    };
    [[nodiscard]] Arbeit arbeiten() { return Arbeit(this); }

    // keys kept and not typed yet
    int Wartend() const { return int(m_tasten.size()); }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    struct Taste {
        int key = 0;
        Qt::KeyboardModifiers mod;
        QString text;
    };
    bool gehoertDazu(const QWidget* w) const;
    bool imTerminal(const QWidget* w) const;
    // the kept keys typed into the focused field of the terminal
    void abspielen();

    QWidget* m_terminal;
    QList<Taste> m_tasten;
    int m_arbeit = 0;
    bool m_abspielen = false;
    // the kept key being typed (it passes the filter)
    const QEvent* m_eigenes = nullptr;
};
