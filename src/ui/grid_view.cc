/*
 * Renders a views::GridModel in a QTableView. GridTableModel holds the grid and gives Qt plain
 * text and comment tooltips, while GridDelegate paints each cell straight from its views::Cell:
 * background, selection tint, pie, rich text laid out in a QTextDocument, comment marker and
 * borders. GridView owns the model and delegate, applies spans and column widths in SetGrid, and
 * lays up to three more QTableViews over its viewport for the fixed rows, fixed columns and their
 * corner. Those views share the same model and delegate, follow the main scroll bars, and are
 * repositioned by updateGeometries after each layout pass. RichTextOfCell turns the CP1252 cell
 * markup into Qt rich text: font tags become styled spans and img tags become "pic:" resources
 * that LayOutCell loads through Picture.
 */
#include "ui/grid_view.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QClipboard>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QTextDocument>
#include <algorithm>
#include <array>
#include <vector>

#include "base/encoding.h"
#include "ui/pictures.h"

namespace scrimlet::ui {

namespace {

// Row heights in pixels; the constructor picks the higher one when the screen's logical DPI is
// above 96.
constexpr int kDefaultRowHeight = 20;
constexpr int kHighDpiRowHeight = 21;
// Horizontal padding on each side of cell text, counted both when painting and when estimating
// widths.
constexpr int kCellMargin = 3;

// System colours map to palette roles, except the tooltip colour, which is a fixed light yellow.
// Any other colour is read from rgb() as 0xRRGGBB, so 0x336699 gives red 0x33, green 0x66 and blue
// 0x99.
QColor ToQColor(const views::Colour& colour, const QPalette& palette) {
  if (colour.system()) {
    switch (colour.system_colour()) {
      case views::SystemColour::kWindow:
        return palette.color(QPalette::Base);
      case views::SystemColour::kButtonFace:
        return palette.color(QPalette::Button);
      case views::SystemColour::kTooltip:
        return QColor(255, 255, 225);
    }
  }
  const uint32_t rgb = colour.rgb();
  return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

// Each name=value pair is matched with a double-quoted, single-quoted or bare value, and the first
// non-empty capture wins. Only color and bgcolor are kept, and only when MarkupColour accepts the
// value. Pairs joined with ';', and an empty string when none qualify, which gives an empty style.
QString StyleOfFontTag(const QString& attributes) {
  static const QRegularExpression kAttribute(
      R"re((\w+)\s*=\s*(?:"([^"]*)"|'([^']*)'|([^\s>]+)))re");
  QStringList styles;
  auto it = kAttribute.globalMatch(attributes);
  while (it.hasNext()) {
    auto m = it.next();
    const QString name = m.captured(1).toLower();
    QString value = m.captured(2);
    if (value.isEmpty()) value = m.captured(3);
    if (value.isEmpty()) value = m.captured(4);
    QColor colour = MarkupColour(value);
    if (!colour.isValid()) continue;
    if (name == "color") styles << "color:" + colour.name();
    if (name == "bgcolor") styles << "background-color:" + colour.name();
  }
  return styles.join(';');
}

// Reads the src="pic:..." form that RichTextOfCell rewrites img tags into. Names come back in
// document order, duplicates included.
QStringList PicturesOf(const QString& html) {
  static const QRegularExpression kPicture(R"re(src="pic:([^"]+)")re");
  QStringList names;
  auto it = kPicture.globalMatch(html);
  while (it.hasNext()) names << it.next().captured(1);
  return names;
}

// Fills a text document with the cell's markup, pictures and style.
void LayOutCell(const views::Cell& cell, QFont font, const QColor& colour,
                QTextDocument& document) {
  // The font is a copy, so bold and italic change only this document.
  font.setBold(cell.bold);
  font.setItalic(cell.italic);
  document.setDefaultFont(font);
  // Without a zero margin the document would draw its text offset from the x and y that paint
  // computes.
  document.setDocumentMargin(0);
  const QString html = RichTextOfCell(cell.text);
  // Each picture is registered under its pic: URL before setHtml, so the layout can find the image
  // and its size.
  for (const QString& name : PicturesOf(html)) {
    document.addResource(QTextDocument::ImageResource, QUrl("pic:" + name), Picture(name));
  }
  // The outer span gives the text colour to any text without its own colour; the font spans inside
  // it override it.
  document.setHtml("<span style=\"color:" + colour.name() + "\">" + html + "</span>");
}

// The diameter is at most 14 and is 4 less than the area's height. The circle sits 2 px from the
// left edge and is centred vertically.
void DrawPie(QPainter* painter, const QRect& area, int value, const QColor& colour) {
  const int size = std::min(area.height() - 4, 14);
  QRectF circle(area.left() + 2, area.center().y() - size / 2.0, size, size);
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  painter->setPen(QPen(QColor(96, 96, 96), 1));
  painter->setBrush(Qt::white);
  painter->drawEllipse(circle);
  painter->setBrush(colour);
  painter->setPen(Qt::NoPen);
  // Qt angles are in 1/16 degree, and a negative span runs clockwise from 12 o'clock (90*16).
  // Value 25 gives -25*360*16/100 = -1440, a quarter turn.
  const int span = -std::clamp(value, 0, 100) * 360 * 16 / 100;
  // At 100 or more the disc is filled; at 0 or below only the empty white circle shows.
  if (value >= 100) {
    painter->drawEllipse(circle);
  } else if (value > 0) {
    painter->drawPie(circle, 90 * 16, span);
  }
  painter->restore();
}

}  // namespace

// Converting to UTF-8 first lets the regexes run on a QString. Opening font tags are rewritten one
// by one with the text between them copied unchanged. Every </font> then becomes </span>, whether
// or not it pairs with an opening tag. Example: "<font color=X>a</font>\rb" becomes "<span
// style=...>a</span><br>b".
QString RichTextOfCell(const std::string& cp1252_markup) {
  QString html = QString::fromStdString(base::Cp1252ToUtf8(cp1252_markup));
  static const QRegularExpression kFontOpen(R"re(<font\b([^>]*)>)re",
                                            QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression kFontClose(R"re(</font\s*>)re",
                                             QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression kImage(
      R"re(<img\b[^>]*\bsrc\s*=\s*["']?([^"'\s>]+)["']?[^>]*>)re",
      QRegularExpression::CaseInsensitiveOption);
  QString out;
  int pos = 0;
  auto it = kFontOpen.globalMatch(html);
  while (it.hasNext()) {
    auto m = it.next();
    // Copies the unchanged text between the previous match and this one; the text after the last
    // match is copied at 127.
    out += html.mid(pos, m.capturedStart() - pos);
    out += "<span style=\"" + StyleOfFontTag(m.captured(1)) + "\">";
    pos = m.capturedEnd();
  }
  out += html.mid(pos);
  out.replace(kFontClose, "</span>");
  // \1 is the captured source with its quotes stripped, and all other img attributes are dropped:
  // src='ball.png' becomes src="pic:ball.png".
  out.replace(kImage, "<img src=\"pic:\\1\">");
  out.replace(QChar('\r'), "<br>");
  return out;
}

QColor CellBackground(const views::Cell& cell, const QPalette& palette) {
  if (cell.background) return ToQColor(*cell.background, palette);
  return palette.color(QPalette::Base);
}

// The reset around the move makes attached views drop their cached indexes and ask for the counts
// again.
void GridTableModel::SetGrid(views::GridModel grid) {
  beginResetModel();
  grid_ = std::move(grid);
  endResetModel();
}

// A valid parent means a child of a cell, and this table has none.
int GridTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : grid_.RowCount();
}

int GridTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : grid_.ColumnCount();
}

// The display text has the markup stripped, and SelectedText copies exactly that. The tooltip is
// the comment with \r turned into \n, and none when the comment is empty. Other roles stay empty
// because the delegate reads the cell itself.
QVariant GridTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return QVariant();
  // At takes the column first and then the row, the reverse of QModelIndex order.
  const views::Cell& cell = grid_.At(index.column(), index.row());
  switch (role) {
    case Qt::DisplayRole:
      return QString::fromStdString(base::Cp1252ToUtf8(views::PlainText(cell.text)));
    case Qt::ToolTipRole: {
      if (cell.comment.empty()) return QVariant();
      return QString::fromStdString(base::Cp1252ToUtf8(cell.comment.str())).replace('\r', '\n');
    }
    default:
      return QVariant();
  }
}

// The static_cast relies on every view using this delegate being given model_, which holds for the
// main view and MakeFixedView. Steps run in order: background, selection tint, pie, then text
// clipped to the cell. The comment marker and borders follow, measured on option.rect rather than
// the area narrowed by the pie.
void GridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                         const QModelIndex& index) const {
  const auto* model = static_cast<const GridTableModel*>(index.model());
  const views::Cell& cell = model->grid().At(index.column(), index.row());
  const views::Borders& borders = model->grid().BordersAt(index.column(), index.row());
  const QPalette& palette = option.palette;
  QRect area = option.rect;

  painter->save();
  painter->fillRect(area, CellBackground(cell, palette));
  if (option.state & QStyle::State_Selected) {
    // The cell's own colour still shows through the selection.
    QColor highlight = palette.color(QPalette::Highlight);
    // Alpha 90 of 255 keeps the tint translucent.
    highlight.setAlpha(90);
    painter->fillRect(area, highlight);
  }
  if (cell.pie >= 0) {
    DrawPie(painter, area, cell.pie, ToQColor(cell.pie_colour, palette));
    // The same diameter as in DrawPie, plus a 4 px gap, so the text starts right of the pie.
    area.setLeft(area.left() + std::min(area.height() - 4, 14) + 4);
  }

  QTextDocument document;
  const QColor text_colour =
      cell.font_colour ? ToQColor(*cell.font_colour, palette) : palette.color(QPalette::Text);
  LayOutCell(cell, option.font, text_colour, document);
  QTextOption text_option = document.defaultTextOption();
  // NoWrap makes idealWidth the single-line width, which the alignment below depends on.
  text_option.setWrapMode(QTextOption::NoWrap);
  document.setDefaultTextOption(text_option);
  const qreal text_width = document.idealWidth();
  const QRect inner = area.adjusted(kCellMargin, 0, -kCellMargin, 0);
  qreal x = inner.left();
  // When the text is wider than the inner area the centred case gives a negative offset, so the
  // text overflows both sides and the clip at 202 cuts it.
  if (cell.align == views::Align::kRight) x = inner.right() - text_width;
  if (cell.align == views::Align::kCenter) x = inner.left() + (inner.width() - text_width) / 2;
  // Centred vertically: a 20 px cell with 14 px of text gives y = top + 3.
  const qreal y = inner.top() + (inner.height() - document.size().height()) / 2;
  // The clip keeps wide text out of neighbouring cells. It is set inside save/restore, so the
  // marker and borders below are not clipped.
  painter->setClipRect(area);
  painter->translate(x, y);
  document.drawContents(painter);
  painter->restore();

  // Drawn only when the comment exists and is flagged: a red 6 px triangle in the top-right
  // corner.
  if (!cell.comment.empty() && cell.comment_marked) {
    painter->save();
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor(255, 0, 0));
    const QPoint corner = option.rect.topRight();
    QPolygon marker;
    marker << corner << QPoint(corner.x() - 6, corner.y()) << QPoint(corner.x(), corner.y() + 6);
    painter->drawPolygon(marker);
    painter->restore();
  }
  if (borders.any()) {
    painter->save();
    // The pen width comes from the cell's borders, and each of the four sides is drawn only when
    // set.
    painter->setPen(QPen(Qt::black, borders.width));
    const QRect r = option.rect.adjusted(0, 0, -1, -1);
    if (borders.left) painter->drawLine(r.topLeft(), r.bottomLeft());
    if (borders.top) painter->drawLine(r.topLeft(), r.topRight());
    if (borders.right) painter->drawLine(r.topRight(), r.bottomRight());
    if (borders.bottom) painter->drawLine(r.bottomLeft(), r.bottomRight());
    painter->restore();
  }
}

// Covered and horizontally spanning cells report zero width, so resizeColumnToContents is not
// widened by them. Width is the text's ideal width plus margins on both sides plus 2, and 18 more
// for a pie (14 diameter plus the 4 px gap). Height is always kDefaultRowHeight. Example: 40 px of
// text gives 40+6+2 = 48, or 66 with a pie.
QSize GridDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const auto* model = static_cast<const GridTableModel*>(index.model());
  const views::Cell& cell = model->grid().At(index.column(), index.row());
  if (cell.covered || cell.span_columns > 1) return QSize(0, option.rect.height());
  QTextDocument document;
  LayOutCell(cell, option.font, option.palette.color(QPalette::Text), document);
  int width = static_cast<int>(document.idealWidth()) + 2 * kCellMargin + 2;
  if (cell.pie >= 0) width += 18;
  return QSize(width, kDefaultRowHeight);
}

namespace {

// The width a cell's text needs, measured on its plain text: quick enough
// for every row of a long list, where laying out the markup is not.
// `metrics` holds the font plain, bold, italic and both (index bold + 2 *
// italic).
int PlainCellWidth(const views::Cell& cell, const std::array<QFontMetrics, 4>& metrics) {
  // These cells add nothing to their column's width.
  if (cell.covered || cell.span_columns > 1 || cell.text.empty()) return 0;
  // Text with no '<' or '&' is taken as plain, which skips the PlainText call.
  const bool markup = cell.text.find_first_of("<&") != std::string::npos;
  const std::string plain = markup ? views::PlainText(cell.text) : cell.text;
  const QString text = QString::fromStdString(base::Cp1252ToUtf8(plain));
  // Italic alone gives index 0 + 2*1 = 2.
  const QFontMetrics& font = metrics[static_cast<size_t>(cell.bold) + 2 * cell.italic];
  int width = font.horizontalAdvance(text) + 2 * kCellMargin + 2;
  // Only the all-upper and all-lower tag spellings are looked for before the markup is converted
  // to find the pictures.
  if (markup && (cell.text.find("<IMG") != std::string::npos ||
                 cell.text.find("<img") != std::string::npos)) {
    for (const QString& name : PicturesOf(RichTextOfCell(cell.text))) {
      width += Picture(name).width();
    }
  }
  // The same 18 as sizeHint, so both estimates agree.
  if (cell.pie >= 0) width += 18;
  return width;
}

}  // namespace

// Selection stays off until AllowCopy or AllowRowCopy. At 120 logical DPI rows default to 21 px.
// The minimum section sizes let SetRowHeight go down to 8 and let columns be 0 wide.
GridView::GridView(QWidget* parent) : QTableView(parent), delegate_(this) {
  setModel(&model_);
  setItemDelegate(&delegate_);
  horizontalHeader()->hide();
  verticalHeader()->hide();
  setSelectionMode(QAbstractItemView::NoSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setShowGrid(true);
  setWordWrap(false);
  setMouseTracking(true);
  const bool high_dpi = screen() != nullptr && screen()->logicalDotsPerInch() > 96;
  verticalHeader()->setDefaultSectionSize(high_dpi ? kHighDpiRowHeight : kDefaultRowHeight);
  verticalHeader()->setMinimumSectionSize(8);
  horizontalHeader()->setMinimumSectionSize(0);
  horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  // Clicks become CellRef{row, column}; the callbacks are optional.
  connect(this, &QTableView::clicked, this, [this](const QModelIndex& index) {
    if (on_click) on_click(views::CellRef{index.row(), index.column()});
  });
  connect(this, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
    if (on_double_click) on_double_click(views::CellRef{index.row(), index.column()});
  });
  // Pixels, so that the fixed parts and the grid scroll by the same steps.
  setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  // The horizontal bar drives only the fixed rows, and the vertical bar only the fixed columns, so
  // the corner never scrolls.
  connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
    if (fixed_rows_ != nullptr) fixed_rows_->horizontalScrollBar()->setValue(value);
  });
  connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
    if (fixed_columns_ != nullptr) fixed_columns_->verticalScrollBar()->setValue(value);
  });
}

// The view shows the whole model and is a child of this one, deleted with it. It only looks fixed
// because it is placed over the top or left edge with no scroll bars. Wheel events on its viewport
// reach eventFilter, and its clicks go to the same callbacks as the main view's.
QTableView* GridView::MakeFixedView() {
  auto* fixed = new QTableView(this);
  fixed->setModel(&model_);
  fixed->setItemDelegate(&delegate_);
  fixed->horizontalHeader()->hide();
  fixed->verticalHeader()->hide();
  fixed->setFocusPolicy(Qt::NoFocus);
  fixed->setSelectionMode(QAbstractItemView::NoSelection);
  fixed->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // A click must not scroll a fixed part to the cell clicked.
  fixed->setAutoScroll(false);
  fixed->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  fixed->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  fixed->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  fixed->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  fixed->setFrameShape(QFrame::NoFrame);
  fixed->setShowGrid(showGrid());
  fixed->setWordWrap(false);
  fixed->setMouseTracking(true);
  fixed->verticalHeader()->setMinimumSectionSize(8);
  fixed->horizontalHeader()->setMinimumSectionSize(0);
  fixed->viewport()->installEventFilter(this);
  connect(fixed, &QTableView::clicked, this, [this](const QModelIndex& index) {
    if (on_click) on_click(views::CellRef{index.row(), index.column()});
  });
  connect(fixed, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
    if (on_double_click) on_double_click(views::CellRef{index.row(), index.column()});
  });
  return fixed;
}

// Spans are not model data, so they are re-applied from spans_ after clearSpans. Only the default
// row height is copied; column widths are copied for visible columns only.
void GridView::CopyLayoutTo(QTableView* fixed) {
  fixed->setShowGrid(showGrid());
  fixed->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
  fixed->clearSpans();
  const views::GridModel& g = model_.grid();
  for (const views::CellRef& top_left : spans_) {
    const views::Cell& cell = g.At(top_left.column, top_left.row);
    fixed->setSpan(top_left.row, top_left.column, cell.span_rows, cell.span_columns);
  }
  for (int c = 0; c < g.ColumnCount(); ++c) {
    fixed->setColumnHidden(c, isColumnHidden(c));
    if (!isColumnHidden(c)) fixed->setColumnWidth(c, columnWidth(c));
  }
}

// The fixed counts are clamped to the grid's size. Strip sizes are capped to the viewport.
// Example: 2 fixed rows of 20 px give a 40 px strip across the full viewport width. The views are
// created on first need and hidden rather than deleted. The corner is placed last, so its raise
// leaves it above both strips.
void GridView::PlaceFixedViews() {
  const views::GridModel& g = model_.grid();
  const int rows = std::clamp(g.fixed_rows, 0, g.RowCount());
  const int columns = std::clamp(g.fixed_columns, 0, g.ColumnCount());
  const QRect area = viewport()->geometry();
  int height = 0;
  for (int r = 0; r < rows; ++r) height += rowHeight(r);
  int width = 0;
  for (int c = 0; c < columns; ++c) {
    if (!isColumnHidden(c)) width += columnWidth(c);
  }
  height = std::min(height, area.height());
  width = std::min(width, area.width());
  auto place = [this](QTableView*& view, bool wanted, const QRect& rect) {
    if (!wanted || rect.isEmpty()) {
      if (view != nullptr) view->hide();
      return;
    }
    if (view == nullptr) view = MakeFixedView();
    view->setGeometry(rect);
    view->show();
    view->raise();
  };
  place(fixed_rows_, rows > 0, QRect(area.left(), area.top(), area.width(), height));
  place(fixed_columns_, columns > 0, QRect(area.left(), area.top(), width, area.height()));
  place(corner_, rows > 0 && columns > 0, QRect(area.left(), area.top(), width, height));
  // A newly placed or resized view is brought back into line: the fixed rows at vertical 0 and the
  // fixed columns at horizontal 0, each following the main view on its other axis.
  if (fixed_rows_ != nullptr) {
    fixed_rows_->verticalScrollBar()->setValue(0);
    fixed_rows_->horizontalScrollBar()->setValue(horizontalScrollBar()->value());
  }
  if (fixed_columns_ != nullptr) {
    fixed_columns_->horizontalScrollBar()->setValue(0);
    fixed_columns_->verticalScrollBar()->setValue(verticalScrollBar()->value());
  }
}

// The base class lays out the viewport first, so PlaceFixedViews reads its current geometry.
void GridView::updateGeometries() {
  QTableView::updateGeometries();
  PlaceFixedViews();
}

// A fixed view has no scroll bars of its own. Its wheel events are resent to the main viewport and
// consumed, and the scroll-bar connections then move the fixed views.
bool GridView::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Wheel) {
    for (QTableView* fixed : {fixed_rows_, fixed_columns_, corner_}) {
      if (fixed != nullptr && watched == fixed->viewport()) {
        QCoreApplication::sendEvent(viewport(), event);
        return true;
      }
    }
  }
  return QTableView::eventFilter(watched, event);
}

void GridView::ScrollToTop() {
  verticalScrollBar()->setValue(0);
  horizontalScrollBar()->setValue(0);
}

// The corner is checked first because it overlaps both strips. The point is mapped from this
// widget's coordinates into the hit view's viewport. A point inside a fixed view but off any cell
// gives {-1, -1} without falling back to the main view.
views::CellRef GridView::CellAt(const QPoint& point) const {
  for (QTableView* fixed : {corner_, fixed_columns_, fixed_rows_}) {
    if (fixed == nullptr || !fixed->isVisible() || !fixed->geometry().contains(point)) continue;
    const QModelIndex index = fixed->indexAt(fixed->viewport()->mapFrom(this, point));
    return index.isValid() ? views::CellRef{index.row(), index.column()} : views::CellRef{-1, -1};
  }
  const QModelIndex index = indexAt(viewport()->mapFrom(this, point));
  return index.isValid() ? views::CellRef{index.row(), index.column()} : views::CellRef{-1, -1};
}

// The four metrics are built once per call and indexed by PlainCellWidth. An empty grid gives 0.
int GridView::ContentsWidthOfColumn(int column) const {
  auto styled = [this](bool bold, bool italic) {
    QFont f = font();
    f.setBold(bold);
    f.setItalic(italic);
    return QFontMetrics(f);
  };
  const std::array<QFontMetrics, 4> metrics = {styled(false, false), styled(true, false),
                                               styled(false, true), styled(true, true)};
  const views::GridModel& g = model_.grid();
  int width = 0;
  for (int r = 0; r < g.RowCount(); ++r) {
    width = std::max(width, PlainCellWidth(g.At(column, r), metrics));
  }
  return width;
}

// The vertical position is saved before the reset and restored after it, so a refresh keeps the
// user's place; the horizontal position is not saved.
void GridView::SetGrid(views::GridModel grid) {
  const int scroll = verticalScrollBar() != nullptr ? verticalScrollBar()->value() : 0;
  model_.SetGrid(std::move(grid));
  clearSpans();
  spans_.clear();
  const views::GridModel& g = model_.grid();
  for (int r = 0; r < g.RowCount(); ++r) {
    for (int c = 0; c < g.ColumnCount(); ++c) {
      const views::Cell& cell = g.At(c, r);
      if (cell.span_columns > 1 || cell.span_rows > 1) {
        setSpan(r, c, cell.span_rows, cell.span_columns);
        spans_.push_back(views::CellRef{r, c});
      }
    }
  }
  // Width 0 hides the column and a positive width is used as given. A negative width means
  // automatic: resizeColumnToContents measures only the rows it visits, so the result is raised to
  // ContentsWidthOfColumn, which covers every row.
  for (int c = 0; c < g.ColumnCount(); ++c) {
    const int width = g.ColumnWidth(c);
    setColumnHidden(c, width == 0);
    if (width > 0) {
      setColumnWidth(c, width);
    } else if (width < 0) {
      resizeColumnToContents(c);
      setColumnWidth(c, std::max(columnWidth(c), ContentsWidthOfColumn(c)));
    }
  }
  // The fixed views copy the layout only after the spans and widths are final, and only then are
  // they placed.
  for (QTableView* fixed : {fixed_rows_, fixed_columns_, corner_}) {
    if (fixed != nullptr) CopyLayoutTo(fixed);
  }
  verticalScrollBar()->setValue(scroll);
  PlaceFixedViews();
}

// Only the default section size changes, in every view, so the fixed rows stay lined up with the
// grid.
void GridView::SetRowHeight(int pixels) {
  verticalHeader()->setDefaultSectionSize(pixels);
  for (QTableView* fixed : {fixed_rows_, fixed_columns_, corner_}) {
    if (fixed != nullptr) fixed->verticalHeader()->setDefaultSectionSize(pixels);
  }
}

// WidgetShortcut makes Copy act only while this view has focus.
void GridView::AllowCopy() {
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  auto* copy = new QAction(this);
  copy->setShortcut(QKeySequence::Copy);
  copy->setShortcutContext(Qt::WidgetShortcut);
  connect(copy, &QAction::triggered, this,
          [this] { QGuiApplication::clipboard()->setText(SelectedText()); });
  addAction(copy);
}

// selectedIndexes follows selection order, so cells are sorted by row and then column. A tab
// separates cells in a row and a newline starts each new row. Cells (0,0)=a, (0,1)=b and (1,0)=c
// give "a\tb\nc". Gaps are not padded.
QString GridView::SelectedText() const {
  QModelIndexList cells = selectionModel()->selectedIndexes();
  std::sort(cells.begin(), cells.end(), [](const QModelIndex& a, const QModelIndex& b) {
    return a.row() != b.row() ? a.row() < b.row() : a.column() < b.column();
  });
  QString text;
  int row = -1;
  for (const QModelIndex& cell : cells) {
    if (row >= 0) text += cell.row() == row ? '\t' : '\n';
    row = cell.row();
    text += model_.data(cell, Qt::DisplayRole).toString();
  }
  return text;
}

void GridView::AllowRowCopy() {
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
}

// Row 0 is added when it is not selected, so the header comes first: selected rows 5 and 3 give
// {0, 3, 5}. An empty selection gives an empty string.
QString GridView::SelectedRowsText() const {
  std::vector<int> rows;
  if (selectionModel() != nullptr) {
    for (const QModelIndex& index : selectionModel()->selectedRows()) rows.push_back(index.row());
  }
  std::sort(rows.begin(), rows.end());
  if (rows.empty()) return QString();
  if (rows.front() != 0) rows.insert(rows.begin(), 0);
  return QString::fromStdString(base::Cp1252ToUtf8(views::RowsAsText(grid(), rows)));
}

// With any selection enabled, Copy takes the selected rows' text and is accepted even when that
// text is empty, so the base class never handles it.
void GridView::keyPressEvent(QKeyEvent* event) {
  if (selectionMode() != QAbstractItemView::NoSelection && event->matches(QKeySequence::Copy)) {
    const QString text = SelectedRowsText();
    if (!text.isEmpty()) QGuiApplication::clipboard()->setText(text);
    event->accept();
    return;
  }
  QTableView::keyPressEvent(event);
}

// The frame counts on both sides, and hidden columns add nothing.
int GridView::ContentWidth() const {
  int width = 2 * frameWidth();
  for (int c = 0; c < model_.columnCount(); ++c) {
    if (!isColumnHidden(c)) width += columnWidth(c);
  }
  return width;
}

}  // namespace scrimlet::ui
