// One private X server and one Qt client of it (for screenshots) per test
// process: a test environment that starts both before the first test and
// ends them after the last, naming the server through `server` meanwhile.
#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QGuiApplication>
#include <memory>
#include <string>

#include "x_session.h"

namespace corvane {

class XDisplayEnvironment : public testing::Environment {
public:
    XDisplayEnvironment(XServer*& server, std::string programName)
        : server_(server), name_(std::move(programName)) {}

    void SetUp() override {
        ownServer_ = std::make_unique<XServer>();
        server_ = ownServer_.get();
        qputenv("DISPLAY", server_->display().c_str());
        qputenv("QT_QPA_PLATFORM", "xcb");
        argv_[0] = name_.data();
        application_ = std::make_unique<QGuiApplication>(argc_, argv_);
    }
    void TearDown() override {
        application_.reset();
        server_ = nullptr;
        ownServer_.reset();
    }

private:
    XServer*& server_;
    std::string name_;
    int argc_ = 1;
    char* argv_[2] = {nullptr, nullptr};
    std::unique_ptr<XServer> ownServer_;
    std::unique_ptr<QGuiApplication> application_;
};

}  // namespace corvane
