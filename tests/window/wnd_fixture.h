#pragma once
// A clean window manager on the null backend for each test of window objects.
#include <gtest/gtest.h>

#include "platform/testing.h"

class Wnd_test : public ::testing::Test {
protected:
    void SetUp() override
    {
        w32test::use_null_backend();
        w32test::reset();
    }
    void TearDown() override { w32test::reset(); }
};
