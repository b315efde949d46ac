#include "community/NewRiddle.h"

int NewRiddle::RiddleIDFOREDIT = 0;
int NewRiddle::EDIT_Riddle_COST = 0;
int NewRiddle::EDIT_Riddle_MAXWINS = 0;
int NewRiddle::EDIT_Riddle_MAXLOSSES = 0;
std::string NewRiddle::EDIT_Riddle_QUESTION;
std::string NewRiddle::EDIT_Riddle_ANSWER;
std::string NewRiddle::EDIT_Riddle_ANSWER2;
std::string NewRiddle::EDIT_Riddle_ANSWER3;
std::string NewRiddle::EDIT_Riddle_ANSWER4;
std::string NewRiddle::EDIT_Riddle_QUESTIONA;
std::string NewRiddle::EDIT_Riddle_ANSWER1A;
std::string NewRiddle::EDIT_Riddle_ANSWER2A;
std::string NewRiddle::EDIT_Riddle_ANSWER3A;
std::string NewRiddle::EDIT_Riddle_ANSWER4A;
int NewRiddle::EDIT_Riddle_CORRECTANSWER = 0;
std::string NewRiddle::EDIT_Riddle_TIP;
std::string NewRiddle::EDIT_Riddle_TIPA;
std::string NewRiddle::EDIT_Riddle_TYPE;
std::string NewRiddle::EDIT_Riddle_TOPIC;
int NewRiddle::EDIT_Riddle_MODERATED = 0;
