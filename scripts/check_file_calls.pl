#!/usr/bin/env perl
# Fails when a source under src/ reaches a file or folder by its name outside the
# files module: every such call belongs in the module, which walks from a held
# folder and judges what it finds, so a name is never resolved anew elsewhere.
# The allow-list names the module's files and each exception, one line each:
# the file, the call ("*" for every call of a module file) and why.
# Usage: check_file_calls.pl <tree holding src/> <allow-list>
use strict;
use warnings;
use File::Find;

my ($root, $allowed) = @ARGV;
die "usage: $0 <tree holding src/> <allow-list>\n" unless defined $allowed && -d "$root/src";

my %allow;   # "file\tcall" => line of the allow-list
open(my $list, '<', $allowed) or die "Cannot read $allowed: $!\n";
while (my $line = <$list>) {
    next if $line =~ /^\s*(#|$)/;
    my ($file, $call, $why) = split ' ', $line, 3;
    die "$allowed:$.: each line names the file, the call and why\n" unless defined $why && $why =~ /\S/;
    $allow{"$file\t$call"} = $.;
}
close $list;

# std::filesystem's operations; the path type and its computations are no file calls.
my $fsOps = join '|', qw(exists remove remove_all rename copy copy_file copy_symlink create_directory
    create_directories create_directory_symlink create_symlink create_hard_link directory_iterator
    recursive_directory_iterator status symlink_status file_size last_write_time is_regular_file
    is_directory is_symlink is_empty is_fifo is_other is_socket is_block_file is_character_file
    canonical weakly_canonical relative proximate read_symlink resize_file permissions space
    equivalent hard_link_count current_path);
my $streams = join '|', qw(ifstream ofstream fstream basic_ifstream basic_ofstream basic_fstream filebuf);
my $qtFiles = join '|', qw(QFile QDir QFileInfo QSaveFile QDirIterator QTemporaryFile QTemporaryDir
    QLockFile QStorageInfo QFileSystemWatcher);
# What reads no file: QDir's path computations and the places it is told of.
my $qtPure = join '|', qw(cleanPath toNativeSeparators fromNativeSeparators separator listSeparator
    isAbsolutePath isRelativePath currentPath homePath tempPath rootPath);
my $cCalls = join '|', qw(open open64 openat openat2 fopen freopen creat rename renameat renameat2 remove
    unlink unlinkat mkdir mkdirat rmdir stat stat64 lstat fstatat statx statvfs access faccessat opendir
    scandir nftw realpath readlink readlinkat chmod chown lchown fchmodat fchownat link linkat symlink
    symlinkat truncate mkfifo mkfifoat mknod utimensat mkstemp mkostemp mkdtemp sqlite3_open
    sqlite3_open_v2 sqlite3_open16 DBFOpen DBFOpenLL DBFCreate SHPOpen SHPCreate zip_open);
# Names a program's own functions take too: bare, they count only with a name or
# flags of the system's in their arguments; "::open(" counts always.
my %ownNamesToo = map { $_ => 1 } qw(open rename remove link access stat truncate);
# Words after which a name followed by "(" is still a call, not a declaration.
my %callWords = map { $_ => 1 } qw(return co_return else do case throw and or not);

my @found;
my %used;
my @files;
find({ wanted => sub { push @files, $File::Find::name if /\.(h|cpp)$/ }, no_chdir => 1 }, "$root/src");
for my $path (sort @files) {
    (my $rel = $path) =~ s{^\Q$root\E/}{};
    open(my $in, '<', $path) or die "Cannot read $path: $!\n";
    while (my $line = <$in>) {
        next if $line =~ /^\s*#/;
        # Words in quotes and comments are no calls.
        $line =~ s/"(?:[^"\\]|\\.)*"/""/g;
        $line =~ s{//.*}{};
        my @calls;
        push @calls, "fs::$1" while $line =~ /\b(?:std::filesystem|fs)::($fsOps)\b/g;
        push @calls, "std::$1" while $line =~ /\b(?:std::)?($streams)\b/g;
        # Made, declared or asked by a static call; its flags (QDir::Files) are no calls.
        push @calls, $1 while $line =~ /\b($qtFiles)(?:\s*[({]|\s+\w+\s*[({;=]|::(?!(?:$qtPure)\b)\w+\s*\()/g;
        while ($line =~ /(?<![\w.>:])(::|std::)?($cCalls)\s*\(/g) {
            my ($prefix, $name, $before, $after) = ($1 // '', $2, substr($line, 0, $-[0]), substr($line, $+[0]));
            # "bool remove(" declares; "return remove(" and "= remove(" call.
            next if $before =~ /\b(\w+)[\s*&]+$/ && !$callWords{$1};
            next if $prefix eq 'std::' && $name eq 'remove';   # the algorithm
            next if $prefix eq '' && $ownNamesToo{$name} && $after !~ /c_str\(\)|\bO_[A-Z]|^\s*""/;
            push @calls, $name;
        }
        for my $call (@calls) {
            my $key = exists $allow{"$rel\t$call"} ? "$rel\t$call" : "$rel\t*";
            if (exists $allow{$key}) {
                $used{$key} = 1;
                next;
            }
            push @found, "$rel:$.: $call";
        }
    }
    close $in;
}

for my $key (sort { $allow{$a} <=> $allow{$b} } keys %allow) {
    next if $used{$key};
    my ($file, $call) = split /\t/, $key;
    print "Allowed but no longer found (the line can go): $allowed:$allow{$key}: $file $call\n";
}
if (@found) {
    print "Files reached by name outside the files module (src/platform): move the call there, ",
        "so the caller is handed a held folder or descriptor, or name it in $allowed with why.\n";
    print "$_\n" for @found;
    exit 1;
}
print "No file is reached by name outside the files module.\n";
