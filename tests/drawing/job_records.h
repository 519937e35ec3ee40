#pragma once
// What a drawing run of a typed job reads, for the windows' tests whose drivers record it: the shared
// records as they stand with the job's values put in (the run's own copy, RecordsOfJob), and the
// title block's date.
#include "app/app_state.h"
#include "drawing/drawing_job.h"

namespace velmora::test {

template <class Job>
AppState AsTheRunSees(const AppState& state, const Job& job) {
  AppState seen = state;
  DrawingRunRecords records = RecordsOfJob(job, seen);
  seen.job = records.job;
  seen.current = records.current;
  seen.drawing = records.drawing;
  seen.titleBlock.TbDate = job.SurveyDate;
  return seen;
}

}  // namespace velmora::test
