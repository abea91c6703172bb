#include <gtest/gtest.h>

#include <iostream>

#include "tests/brain/DefaultBrainFixture.h"

using brain_test::DefaultBrainTest;

TEST_F(DefaultBrainTest, Explore) {
  for (const char* s : {"Hello", "Good", "My name is Bob", "What is my name?", "What is your name?",
                        "How old are you?", "What can you do?", "Tell me a joke", "Why?",
                        "The capital of France is Paris.", "What is the capital of France?",
                        "My favorite color is green.", "What is my favorite color?",
                        "What is your favorite season?", "Do you like music?", "I like jazz",
                        "You are stupid", "You are dumb", "Shut up", "You are useless", "Sorry",
                        "You are smart", "You are very clever", "You are awesome", "Ask me a question",
                        "Yes, I do", "What time is it?", "What is today's date?", "I am sad",
                        "Thank you", "asdf qwerty zxcv", "An apple a day", "Goodbye"}) {
    say(s);
  }
  std::cout << allOf() << "\n";
  for (auto& b : ui->boxes) std::cout << "BOX: " << b.text << "\n";
}
