/*
 * Shares the live board over the local network. Start reads the access token, starts a board
 * server on all IPv4 addresses, adds it as a sink of the feed and hooks the feed into the live
 * cycle's update-finished callback. Stop undoes these steps in reverse. QrCodeImage draws one
 * address for phones, and ShowAddresses puts the addresses, the token and that code in a modal
 * dialog; it shows nothing until Start has succeeded.
 */
#include "ui/board_share.h"

#include <qrencode.h>

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "board/board_settings.h"

namespace scrimlet::ui {

QImage QrCodeImage(const QString& text, int scale) {
  const QByteArray bytes = text.toUtf8();
  // Version 0 lets libqrencode pick the smallest symbol that holds the bytes, at error correction
  // level M; a null result becomes a null image.
  QRcode* code = QRcode_encodeString8bit(bytes.constData(), 0, QR_ECLEVEL_M);
  if (code == nullptr) return QImage();
  const int margin = 4;
  // For a 21-module symbol at scale 5: (21 + 2 * 4) * 5 = 145 pixels a side.
  const int size = (code->width + 2 * margin) * scale;
  QImage image(size, size, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  for (int y = 0; y < code->width; ++y) {
    for (int x = 0; x < code->width; ++x) {
      // The low bit of each module byte marks a dark module.
      if (code->data[y * code->width + x] & 1) {
        painter.fillRect((x + margin) * scale, (y + margin) * scale, scale, scale, Qt::black);
      }
    }
  }
  QRcode_free(code);
  return image;
}

BoardShare::BoardShare(app::Program& program, platform::Platform& platform, app::LiveCycle& live)
    : program_(program), platform_(platform), live_(live) {}

// Leaves the live cycle alone: the application may have ended it first.
// Stop, which unhooks the cycle, runs while both live.
BoardShare::~BoardShare() {
  if (server_) server_->Stop();
}

bool BoardShare::Start(QString& error) {
  // A second Start keeps the running server and its token.
  if (server_) return true;
  base::Status saved;
  token_ = board::BoardToken(board::BoardSettingsPath(program_.folders.home), false, saved);
  board::BoardServerOptions options;
  options.bind = "0.0.0.0";
  options.token = token_;
  auto server = std::make_unique<board::BoardServer>(options);
  std::string reason;
  if (!server->Start(reason)) {
    error = QString::fromStdString(reason);
    return false;
  }
  // The server is kept only once it listens, so running() stays false after a failure.
  server_ = std::move(server);
  feed_.AddSink(server_.get());
  live_.on_update_finished = [this] { feed_.CycleFinished(program_, platform_); };
  // The page has something to show before the next update.
  feed_.CycleFinished(program_, platform_);
  return true;
}

void BoardShare::Stop() {
  if (!server_) return;
  // The callback goes first, so no update that finishes later reaches a feed whose sink is being
  // removed and destroyed.
  live_.on_update_finished = nullptr;
  feed_.RemoveSink(server_.get());
  server_->Stop();
  server_.reset();
}

void BoardShare::ShowAddresses(QWidget* parent) {
  if (!server_) return;
  const std::vector<std::string> urls = board::BoardUrls("0.0.0.0", server_->port(), token_);
  QDialog dialog(parent);
  dialog.setWindowTitle("Live Board");
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(new QLabel("Open the live board on a phone, tablet or TV of this network:"));
  QString lines;
  for (const std::string& url : urls) lines += QString::fromStdString(url) + "\n";
  auto* addresses = new QLabel(lines.trimmed());
  addresses->setTextInteractionFlags(Qt::TextSelectableByMouse);
  addresses->setObjectName("BoardAddresses");
  layout->addWidget(addresses);
  auto* token = new QLabel("Access token: " + QString::fromStdString(token_));
  token->setTextInteractionFlags(Qt::TextSelectableByMouse);
  layout->addWidget(token);
  if (!urls.empty()) {
    auto* code = new QLabel;
    code->setPixmap(QPixmap::fromImage(QrCodeImage(QString::fromStdString(urls.front()), 5)));
    code->setAlignment(Qt::AlignCenter);
    layout->addWidget(code);
  }
  auto* buttons = new QHBoxLayout;
  auto* copy = new QPushButton("Copy Address");
  auto* close = new QPushButton("Close");
  // Capturing `urls` by reference holds because exec() below blocks until the dialog closes, while
  // `urls` is still alive.
  QObject::connect(copy, &QPushButton::clicked, &dialog, [&urls] {
    if (!urls.empty()) QApplication::clipboard()->setText(QString::fromStdString(urls.front()));
  });
  QObject::connect(close, &QPushButton::clicked, &dialog, &QDialog::accept);
  buttons->addStretch();
  buttons->addWidget(copy);
  buttons->addWidget(close);
  layout->addLayout(buttons);
  dialog.exec();
}

}  // namespace scrimlet::ui
