// "Share live board on this network": the board's server beside the
// window's own cycle, bound to every address of this computer with the
// access token, and a dialog that lists the addresses to open with a QR
// code for phones.

#ifndef SCRIMLET_UI_BOARD_SHARE_H_
#define SCRIMLET_UI_BOARD_SHARE_H_

#include <QDialog>
#include <QImage>
#include <QString>
#include <memory>

#include "app/live_cycle.h"
#include "app/program.h"
#include "board/board_feed.h"
#include "board/board_server.h"
#include "platform/platform.h"

namespace scrimlet::ui {

// The QR code of `text` as a black-on-white image, `scale` pixels a
// module with a four-module margin; a null image when it cannot be made.
QImage QrCodeImage(const QString& text, int scale);

class BoardShare {
 public:
  BoardShare(app::Program& program, platform::Platform& platform, app::LiveCycle& live);
  ~BoardShare();
  BoardShare(const BoardShare&) = delete;
  BoardShare& operator=(const BoardShare&) = delete;

  // Starts serving and publishes the state as it stands. False with
  // `error` for the user when the server cannot listen.
  bool Start(QString& error);
  void Stop();
  bool running() const { return server_ != nullptr; }

  // The dialog with the addresses, the token and the QR code.
  void ShowAddresses(QWidget* parent);

 private:
  app::Program& program_;
  platform::Platform& platform_;
  app::LiveCycle& live_;
  std::string token_;
  board::BoardFeed feed_;
  std::unique_ptr<board::BoardServer> server_;
};

}  // namespace scrimlet::ui

#endif  // SCRIMLET_UI_BOARD_SHARE_H_
