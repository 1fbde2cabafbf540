/*
 * Shows a list of review findings in a modal dialog and records how it was left. It can be left by
 * going back to revise, by going on anyway, or by choosing a finding's line with Enter or a
 * double-click. `ask()` resets the choice, then runs the dialog either with `exec()` or through a
 * hook set for all instances, and returns the choice. After a line is chosen, `chosen()` gives
 * that finding. The purpose only changes the opening text and the second button's label and icon.
 */
#include "Unit8.h"

#include "DialogParts.h"

#include "ui/Application.h"
#include "ui/Glyphs.h"
#include "ui/Look.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>

using namespace dialogparts;

namespace {

// One hook for all dialogs, kept for the whole run. When it is set, `ask()` passes the dialog to
// it instead of calling `exec()`.
Trevisao::Hook& hook()
{
    static Trevisao::Hook h;
    return h;
}

constexpr int kWidth = 560;
constexpr int kHeight = 320;
constexpr int kMargin = 8;

} // namespace

Trevisao::Trevisao(const QList<review::Finding>& findings, Purpose purpose, QWidget* parent)
    : QDialog(parent), m_findings(findings)
{
    setObjectName(QStringLiteral("revisao"));
    setWindowTitle(QStringLiteral("Revise o seu currículo"));
    // The close box is shown; closing by it goes through `reject`, which answers "Revise".
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(kWidth, kHeight);
    const QFont windowFont = sansSerif(11);
    setFont(windowFont);

    Label1 = place<QLabel>(this, "Label1", {kMargin, kMargin, kWidth - 2 * kMargin, 30});
    Label1->setWordWrap(true);
    Label1->setText(
        purpose == Purpose::Generation
            ? QStringLiteral("Antes de gerar o currículo, confira estes pontos. Enter ou um clique "
                             "duplo numa linha leva ao campo.")
            : QStringLiteral("Confira estes pontos do seu currículo. Enter ou um clique duplo numa "
                             "linha leva ao campo."));

    lista = place<QListWidget>(this, "lista", {kMargin, 44, kWidth - 2 * kMargin, 222});
    lista->setFont(sansSerif(13));
    lista->setAccessibleName(QStringLiteral("Pontos a revisar"));
    lista->setWordWrap(true);
    lista->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lista->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    lista->setSelectionMode(QAbstractItemView::SingleSelection);
    // A line is as tall as its words wrapped in the list's width, so none is cut.
    const int textWidth = lista->width() - 2 * lista->frameWidth() -
                          lista->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, lista) - 12;
    const QFontMetrics metrics(lista->font());
    for (const review::Finding& f : m_findings) {
        const QString line = f.text();
        auto* item = new QListWidgetItem(line, lista);
        item->setData(Qt::AccessibleTextRole, line);
        item->setToolTip(line);
        // 10000 is only an upper bound on the height, so the word-wrapped text is never clipped
        // while it is measured.
        const QRect wrapped = metrics.boundingRect(QRect(0, 0, textWidth, 10000), Qt::TextWordWrap, line);
        item->setSizeHint(QSize(textWidth, wrapped.height() + 8));
    }
    // With no findings there is no current row, and Enter then passes -1, which `listaChoose`
    // ignores.
    lista->setCurrentRow(0);
    lista->installEventFilter(this);
    connect(lista, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { ui::guarded([&] { listaChoose(lista->row(item)); }); });

    // The two 150-wide buttons sit 6 apart against the right margin, at x 246 and 402.
    BitBtn2 = place<QPushButton>(this, "BitBtn2", {kWidth - kMargin - 2 * 150 - 6, kHeight - 44, 150, 33});
    BitBtn2->setText(QStringLiteral("Revisar"));
    BitBtn2->setIcon(ui::themeIcon("document-edit", QStyle::SP_ArrowBack));
    BitBtn1 = place<QPushButton>(this, "BitBtn1", {kWidth - kMargin - 150, kHeight - 44, 150, 33});
    if (purpose == Purpose::Generation) {
        BitBtn1->setText(QStringLiteral("Gerar assim mesmo"));
        BitBtn1->setIcon(ui::themeIcon("document-print-preview", QStyle::SP_FileDialogContentsView));
    } else {
        BitBtn1->setText(QStringLiteral("Fechar"));
        BitBtn1->setIcon(ui::cancelGlyph());
    }
    // Enter belongs to the list, where it chooses a line: no button is the default.
    for (QPushButton* b : {BitBtn1, BitBtn2}) {
        b->setIconSize(QSize(24, 24));
        b->setCursor(Qt::PointingHandCursor);
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    setTabOrder(lista, BitBtn2);
    setTabOrder(BitBtn2, BitBtn1);
    lista->setFocus();

    connect(BitBtn1, &QPushButton::clicked, this, ui::guard(this, &Trevisao::BitBtn1Click));
    connect(BitBtn2, &QPushButton::clicked, this, ui::guard(this, &Trevisao::BitBtn2Click));
}

const review::Finding* Trevisao::chosen() const
{
    // A finding is returned only after a line was chosen and its row is in range; otherwise the
    // result is null.
    return m_choice == Choice::GoTo && m_row >= 0 && m_row < m_findings.size() ? &m_findings[m_row] : nullptr;
}

void Trevisao::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The first line has the focus, whatever the window behind had.
    lista->setFocus(Qt::OtherFocusReason);
}

void Trevisao::setHook(Hook h) { hook() = std::move(h); }

Trevisao::Choice Trevisao::ask()
{
    // Reset on each call, so an earlier answer never carries into this one; a hook that sets
    // nothing leaves "Revise".
    m_choice = Choice::Revise;
    if (hook())
        hook()(*this);
    else
        exec();
    return m_choice;
}

void Trevisao::BitBtn1Click()
{
    m_choice = Choice::GoOn;
    accept();
}

void Trevisao::BitBtn2Click() { reject(); }

void Trevisao::reject()
{
    // Escape and the close box go back to the form as "Revisar" does.
    m_choice = Choice::Revise;
    QDialog::reject();
}

void Trevisao::listaChoose(int row)
{
    // Rows outside the list, such as -1 when nothing is current, are ignored and the dialog stays
    // open.
    if (row < 0 || row >= m_findings.size())
        return;
    m_row = row;
    m_choice = Choice::GoTo;
    done(QDialog::Accepted);
}

bool Trevisao::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lista && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter on the list chooses the current line and is consumed here, so it never reaches the
        // dialog's own key handling.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ui::guarded([this] { listaChoose(lista->currentRow()); });
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
