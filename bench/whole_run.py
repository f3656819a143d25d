#!/usr/bin/python3
"""Times whole `lumivert-cli --effect 1 --save-mode internal` runs against the FFTW peer, side by side.

    whole_run.py --cli [LABEL=]CLI ... --peer PEER --pictures DIR --work DIR [--cpu 3] [--runs 5]
                 [--sizes 4096,8192] [--modes one,all] [--outputs existing|new]

For N = 4096 and 8192, on one core (both pinned with taskset; the peer with one thread) and on
every core: the runs of the peer and of lumivert-cli alternate, each after the file system's
pending writes are flushed (not timed), and the table gives the medians of the wall times, of
the processor times (user + system) and of the peak resident memory, with each lumivert-cli's
ratio to the peer (--cli may be given more than once, e.g. a build from before a change beside one from
after it). The peer's planning wisdom is made once per size and thread count, outside the
timed runs, and kept in the work folder.

With --outputs new, each run's output file is removed before the run (the removal not timed):
replacing a file costs the file system more than writing a new one (on ext4, the old blocks
freed and the new ones sent to disk at the replacement), and this shows both programs without
that cost.
"""
import argparse
import os
import statistics
import subprocess
import sys
import time


def timed(command):
    """Wall seconds, processor seconds (user + system) and peak resident MiB of one run."""
    start = time.perf_counter()
    process = subprocess.Popen(command, stdout=subprocess.DEVNULL)
    _, status, usage = os.wait4(process.pid, 0)
    seconds = time.perf_counter() - start
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"failed: {' '.join(command)}")
    return seconds, usage.ru_utime + usage.ru_stime, usage.ru_maxrss / 1024.0


def channels_agree(first, second):
    """True when two BMP files of the same size differ by at most 1 in every byte after the header.

    Read a block at a time: a child started later inherits this process's peak resident size
    as its own starting figure, so holding whole files here would inflate the memory column."""
    if os.path.getsize(first) != os.path.getsize(second):
        return False
    with open(first, 'rb') as a, open(second, 'rb') as b:
        a.seek(54)
        b.seek(54)
        while True:
            x, y = a.read(1 << 20), b.read(1 << 20)
            if not x:
                return True
            if x != y and not all(abs(p - q) <= 1 for p, q in zip(x, y)):
                return False


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--cli', required=True, action='append')
    parser.add_argument('--peer', required=True)
    parser.add_argument('--pictures', required=True)
    parser.add_argument('--work', required=True)
    parser.add_argument('--cpu', default='3')
    parser.add_argument('--runs', type=int, default=5)
    parser.add_argument('--sizes', default='4096,8192')
    parser.add_argument('--modes', default='one,all', help='one core, all cores or both')
    parser.add_argument('--outputs', choices=['existing', 'new'], default='existing',
                        help='whether each run replaces the previous run\'s output or writes a new file')
    # FFTW_MEASURE planning on every core can take many minutes on a busy machine.
    parser.add_argument('--peer-all-cores-estimate', action='store_true',
                        help='plan the peer\'s all-core runs with FFTW_ESTIMATE (no wisdom)')
    options = parser.parse_args()
    os.makedirs(options.work, exist_ok=True)
    print(f'load before: {os.getloadavg()[0]:.2f} (1-minute average), {os.cpu_count()} cores')
    clis = [c.split('=', 1) if '=' in c else ['lumivert-cli', c] for c in options.cli]
    rows = []
    for n in [int(s) for s in options.sizes.split(',')]:
        picture = os.path.join(options.pictures, f'big{n}.bmp')
        peer_out = os.path.join(options.work, f'peer{n}.bmp')
        for mode in [{'one': 'one core', 'all': 'all cores'}[m] for m in options.modes.split(',')]:
            pin = ['taskset', '-c', options.cpu] if mode == 'one core' else []
            threads = '1' if mode == 'one core' else '0'
            wisdom = os.path.join(options.work, f'peer-wisdom-{threads}-{n}.txt')
            estimate = mode == 'all cores' and options.peer_all_cores_estimate
            planning = [] if estimate else ['--measure', '--wisdom', wisdom]
            programs = {'peer': pin + [options.peer, *planning, '--threads', threads, picture, peer_out]}
            outputs = {}
            for i, (label, cli) in enumerate(clis):
                outputs[label] = os.path.join(options.work, f'lumivert{n}-{i}.bmp')
                # The work area as the peer writes it, whatever the command line's default.
                programs[label] = pin + [cli, '--effect', '1', '--save-mode', 'internal', picture, outputs[label]]
            if not estimate and not os.path.exists(wisdom):
                print(f'making the peer\'s wisdom for N = {n}, {threads} threads (once)', flush=True)
                timed(programs['peer'])
            times = {name: [] for name in programs}
            cpu = {name: [] for name in programs}
            memory = {name: [] for name in programs}
            labels = [label for label, _ in clis]
            for run in range(options.runs):
                # A run finds the memory as the one before left it: on this VM a program's
                # first touch of the pages another program has just freed costs far more than
                # of pages freed by its own kind (at N = 8192 on every core, 0.30 s against
                # 0.42 s for the same build). So every run of lumivert-cli follows one of the
                # peer, and every run of the peer one of lumivert-cli; the builds take turns
                # at going first.
                turn = labels[run % len(labels):] + labels[:run % len(labels)]
                for name in [name for label in turn for name in ('peer', label)]:
                    command = programs[name]
                    if options.outputs == 'new' and os.path.exists(command[-1]):
                        os.remove(command[-1])
                    # The disk idle first: a run would otherwise pay for the last one's writes.
                    os.sync()
                    seconds, processor, mib = timed(command)
                    times[name].append(seconds)
                    cpu[name].append(processor)
                    memory[name].append(mib)
            peer_time, peer_mib = statistics.median(times['peer']), statistics.median(memory['peer'])
            peer_cpu = statistics.median(cpu['peer'])
            for label, _ in clis:
                if not channels_agree(outputs[label], peer_out):
                    print(f'warning: N = {n}: {label} and the peer differ by more than 1 somewhere')
                rows.append((n, mode, label, statistics.median(times[label]), peer_time,
                             statistics.median(cpu[label]), peer_cpu,
                             statistics.median(memory[label]), peer_mib))
            print(f'N = {n}, {mode}: done (load {os.getloadavg()[0]:.1f})', flush=True)
    print(f'load after: {os.getloadavg()[0]:.2f}')
    print(f'\nWhole runs, medians of {options.runs} runs of each lumivert-cli, each right after one of the '
          f'peer (one core: all pinned to '
          f'CPU {options.cpu}, the peer with one thread; outputs {options.outputs})')
    # On a loaded machine a pinned run shares its core with others, and a program with more
    # threads gets more turns there: the processor time is then the fairer one-core figure.
    print('| N | cores | program | wall | peer | ratio | processor | peer | ratio | peak memory | peer | ratio |')
    print('|---|---|---|---|---|---|---|---|---|---|---|---|')
    for n, mode, label, ours, peer, ours_cpu, peer_cpu, ours_mib, peer_mib in rows:
        print(f'| {n} | {mode} | {label} | {ours:.3f} s | {peer:.3f} s | {ours / peer:.2f}x | '
              f'{ours_cpu:.3f} s | {peer_cpu:.3f} s | {ours_cpu / peer_cpu:.2f}x | '
              f'{ours_mib:.0f} MiB | {peer_mib:.0f} MiB | {ours_mib / peer_mib:.2f}x |')


if __name__ == '__main__':
    main()
